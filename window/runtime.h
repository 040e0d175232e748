#pragma once

// The small run-time under the window's handlers: its error, its 16-bit integer, its string
// operations and the services (message box, random generator, clock, End) behind one interface.

#include <QString>

#include <memory>
#include <random>

class QWidget;

namespace rt {

// The run-time error: stops the running handler where it is, with nothing rolled back. A handler
// called directly passes it on to its caller; the event dispatch reports it (see frmWordrop::run).
class RuntimeError
{
public:
    RuntimeError(int number, QString description)
        : m_number(number)
        , m_description(std::move(description))
    { }

    static RuntimeError overflow() { return { 6, QStringLiteral("Overflow") }; }
    static RuntimeError subscriptOutOfRange()
    {
        return { 9, QStringLiteral("Subscript out of range") };
    }
    static RuntimeError invalidOperation()
    {
        return { 5, QStringLiteral("Invalid procedure call or argument") };
    }

    QString report() const
    {
        return QStringLiteral("Run-time error '%1':\n\n%2").arg(m_number).arg(m_description);
    }

private:
    int m_number;
    QString m_description;
};

// A signed 16-bit integer whose arithmetic raises the overflow error instead of wrapping.
class Integer
{
public:
    constexpr Integer(int value = 0)
        : m_value(checked(value))
    { }
    constexpr operator int() const { return m_value; }

    constexpr Integer &operator+=(int n) { return *this = Integer(m_value + n); }
    friend constexpr Integer operator+(Integer a, int b) { return Integer(int(a) + b); }

private:
    static constexpr qint16 checked(int value)
    {
        if (value < -32768 || value > 32767)
            throw RuntimeError::overflow();
        return qint16(value);
    }

    qint16 m_value;
};

// Converts with the run-time's rounding (half to even) and its overflow check.
Integer toInteger(float value);

// Raises the floating-point error for an invalid operation, a division by zero or an overflow.
float checkedFloat(float value);

// Turns a to z into A to Z and leaves every other character as it is.
QString upperCase(const QString &text);

// The one-character substring at a 1-based position; empty past the end.
QString mid1(const QString &text, int position);

// Message box styles used here.
enum MessageStyle { OkOnly = 0, Critical = 16, Exclamation = 48 };

class Services
{
public:
    virtual ~Services() = default;

    // Modal: returns once the player has closed the box.
    virtual void msgBox(QWidget *owner, const QString &prompt, int style, const QString &title) = 0;
    virtual void randomize(float seed) = 0;
    // Uniform, 0 <= r < 1, never 1.0f: the draw of the secret word relies on it.
    virtual float rnd() = 0;
    // Seconds since midnight, with fraction.
    virtual float timer() = 0;
    // Ends the program: no further handler runs.
    virtual void end() = 0;
};

// The services of a real desktop session.
class DesktopServices : public Services
{
public:
    void msgBox(QWidget *owner, const QString &prompt, int style, const QString &title) override;
    void randomize(float seed) override;
    float rnd() override;
    float timer() override;
    void end() override;

private:
    std::mt19937 m_generator;
};

} // namespace rt
