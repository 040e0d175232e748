#pragma once

#include "game/wordlist.h"
#include "runtime.h"

#include <QLatin1StringView>
#include <QMainWindow>

#include <array>

class CommandButton;
class Image;
class Label;
class LineShape;
class QAction;
class QMenu;
class TextBox;

// The game's one window. Its elements hold the visible game state; its handlers are the game.
class frmWordrop : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmWordrop(rt::Services &services, QWidget *parent = nullptr);

    // Loading the start-up window: create it, then raise Load. Returns false when Load stopped
    // with a run-time error, which has been reported.
    bool load();

    // Handlers (the game's are defined in game/, the others in window/).
    void Form_Load();
    void mnunewgame_Click();
    void cmdEnter_Click();
    void txtGuess_KeyPress(qint16 &keyAscii);
    void mnuExit_Click();
    void mnuAbout_Click();

    // Elements.
    std::array<Label *, 5> lbl1 {};
    LineShape *Line1 = nullptr, *Line2 = nullptr, *Line3 = nullptr, *Line4 = nullptr,
              *Line5 = nullptr, *Line6 = nullptr, *Line7 = nullptr, *Line8 = nullptr,
              *Line9 = nullptr;
    Image *imgHead = nullptr;
    LineShape *LneBody = nullptr, *LneLeftArm = nullptr, *LneRightArm = nullptr,
              *LneLeftLeg = nullptr, *LneRightLeg = nullptr;
    Label *lbltot = nullptr, *lbltotal = nullptr, *lblwro = nullptr, *lblwrong = nullptr,
          *lblguess = nullptr;
    TextBox *txtGuess = nullptr;
    CommandButton *cmdEnter = nullptr;
    QMenu *mnufile = nullptr, *mnuHelp = nullptr;
    QAction *mnunewgame = nullptr, *mnuExit = nullptr, *mnuAbout = nullptr;

    // The figure's parts, in the order wrong guesses show them: the k-th wrong guess shows part k.
    struct FigurePart
    {
        QWidget *element;
        QLatin1StringView name; // as read aloud
    };
    static constexpr int kFigureParts = 6;
    std::array<FigurePart, kFigureParts> figure() const;

    // Window-level variables.
    std::array<QString, words::kCount + 1> strWordList; // entries 1 to kCount; 0 stays unused
    rt::Integer intWordIndex;
    rt::Integer intWrongGuesses;
    rt::Integer intTotalGuesses;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hideFigure();
    bool cellShowing(const QString &letter) const;
    rt::Integer countFindings(const QString &T, const QString &G) const;
    void acceptGuess(const QString &G);
    void showFigureAndDecide();
    bool allCellsShown() const;
    void createElements();
    void createMenus();
    void wireEvents();
    bool run(void (frmWordrop::*handler)());
    template<typename Handler>
    bool runHandler(Handler &&handler);

    rt::Services &m_services;
};
