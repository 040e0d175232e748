#include "runtime.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTime>

#include <bit>
#include <cmath>

namespace rt {

Integer toInteger(float value)
{
    if (!(std::fabs(value) < 65536.0f)) // NaN too
        throw RuntimeError::overflow();
    return Integer(int(std::nearbyint(value))); // the default rounding mode: half to even
}

float checkedFloat(float value)
{
    if (std::isnan(value))
        throw RuntimeError::invalidOperation();
    if (std::isinf(value))
        throw RuntimeError::overflow();
    return value;
}

QString upperCase(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return upper;
}

QString mid1(const QString &text, int position)
{
    return text.mid(position - 1, 1);
}

namespace {

// Sized by its contents, and then to whole device pixels where the platform lets it: its last
// row and column are painted.
class MessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QMessageBox::resizeEvent(event);
        platform::fitBoxToDevicePixels(this);
    }
};

} // namespace

void DesktopServices::msgBox(QWidget *owner, const QString &prompt, int style, const QString &title)
{
    const QMessageBox::Icon icon = style == Exclamation ? QMessageBox::Warning
                                   : style == Critical  ? QMessageBox::Critical
                                                        : QMessageBox::NoIcon;
    MessageBox box(icon, title, prompt, QMessageBox::Ok, owner);
    box.exec();
}

void DesktopServices::randomize(float seed)
{
    m_generator.seed(std::bit_cast<std::uint32_t>(seed));
}

float DesktopServices::rnd()
{
    // 24 random bits scaled by 2^-24 are exact in single precision and stay below 1.
    const auto bits24 = std::uint32_t(m_generator() >> 8);
    return float(bits24) * 0x1.0p-24f;
}

float DesktopServices::timer()
{
    return float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void DesktopServices::end()
{
    QCoreApplication::exit(0);
}

} // namespace rt
