#include "frmwordrop.h"

#include "accessibility.h"
#include "design.h"
#include "elements.h"
#include "face.h"
#include "fonts.h"
#include "narrator.h"
#include "platform/platform.h"

#include <QMenuBar>

frmWordrop::frmWordrop(rt::Services &services, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
{
    design::registerBundledFonts(); // before the first font is resolved
    setObjectName(QStringLiteral("frmWordrop"));
    setWindowTitle(QStringLiteral(" Wordrop"));
    setWindowIconText(QStringLiteral("Wordrop")); // what a task bar shows: the entry's name
    // The process-wide hooks, all here, before the first element exists: the window is all the
    // program has, and a test that builds a window gets what the program gets.
    accessibility::install();
    platform::install();
    createElements();
    setWindowIcon(face::icon(imgHead->pixmap())); // the head's picture, not made a second time
    accessibility::describe(this);
    new Narrator(this);
    createMenus();
    wireEvents();
    design::fixFrame(this);
}

std::array<frmWordrop::FigurePart, frmWordrop::kFigureParts> frmWordrop::figure() const
{
    return { { { imgHead, QLatin1StringView("head") },
               { LneBody, QLatin1StringView("body") },
               { LneLeftArm, QLatin1StringView("left arm") },
               { LneRightArm, QLatin1StringView("right arm") },
               { LneLeftLeg, QLatin1StringView("left leg") },
               { LneRightLeg, QLatin1StringView("right leg") } } };
}

// Form_Load runs like any event's handler, so the caller gets false for a run-time error, not an
// exception.
bool frmWordrop::load()
{
    return run(&frmWordrop::Form_Load);
}

// Creation order matters twice: a sibling created later is stacked above the earlier ones, so
// labels lie over the lines, and the tab order follows it too. The parent owns the elements; the
// members only point to them.
void frmWordrop::createElements()
{
    QWidget *client = design::makeClientArea(this);

    for (const design::LineDesign &d : design::kLines) {
        const QLine ends = d.ends.toPixels();
        auto *line = new LineShape(ends.p1(), ends.p2(), client);
        line->setObjectName(QLatin1StringView(d.name));
        // The table row names the member to fill, through a pointer to member; a line without a
        // row would stay null.
        this->*d.element = line;
    }

    imgHead = new Image(client);
    imgHead->setObjectName(QStringLiteral("imgHead"));
    imgHead->setGeometry(design::kHead.toPixels());
    imgHead->setPixmap(face::pixmap(32));
    imgHead->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (const design::LabelDesign &d : design::kLabels) {
        auto *label = new Label(QString::fromLatin1(d.caption), client);
        label->setObjectName(QLatin1StringView(d.name));
        label->setGeometry(d.rect.toPixels());
        label->setFont(fontFor(d.font, font()));
        applyLook(label, d);
        // An index of 0 to 4 picks a cell of lbl1, unchecked; a negative one means a label with a
        // member of its own, named by d.element.
        if (d.index >= 0)
            lbl1[size_t(d.index)] = label;
        else
            this->*d.element = label;
    }

    txtGuess = new TextBox(client); // created before ENTER: the tab order follows
    txtGuess->setObjectName(QStringLiteral("txtGuess"));
    txtGuess->setGeometry(design::kGuessBox.toPixels());
    txtGuess->setFont(fontFor(design::kCellFont, font())); // the cells' font
    txtGuess->setAlignment(Qt::AlignCenter);

    cmdEnter = new CommandButton(QStringLiteral("ENTER"), client);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setGeometry(design::kEnterButton.toPixels());
    // Outside a dialog this gives only the look of a default button; the Enter key reaches it
    // through eventFilter().
    cmdEnter->setDefault(true);
}

void frmWordrop::createMenus()
{
    setMenuBar(platform::menuBar(this));
    mnufile = menuBar()->addMenu(QStringLiteral("File"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnunewgame = mnufile->addAction(QStringLiteral("&New Game"));
    mnunewgame->setObjectName(QStringLiteral("mnunewgame"));
    mnunewgame->setShortcut(Qt::CTRL | Qt::Key_N);
    mnuExit = mnufile->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuExit->setShortcut(Qt::CTRL | Qt::Key_X);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = mnuHelp->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    mnuAbout->setShortcut(Qt::CTRL | Qt::Key_A);
}

// The complete wiring: every other event gets Qt's default behaviour.
void frmWordrop::wireEvents()
{
    connect(cmdEnter, &QPushButton::clicked, this, [this] { run(&frmWordrop::cmdEnter_Click); });
    // The code is passed by reference, so the handler's change reaches the text box: 97 ('a')
    // comes back as 65 ('A'). A false result, after a reported error, makes typeCharacters() drop
    // that character and the rest.
    txtGuess->setKeyPressHandler(
            [this](qint16 &keyAscii) { return runHandler([&] { txtGuess_KeyPress(keyAscii); }); });
    connect(mnunewgame, &QAction::triggered, this, [this] { run(&frmWordrop::mnunewgame_Click); });
    connect(mnuExit, &QAction::triggered, this, [this] { run(&frmWordrop::mnuExit_Click); });
    connect(mnuAbout, &QAction::triggered, this, [this] { run(&frmWordrop::mnuAbout_Click); });

    // ENTER is the default button, and the menu shortcuts come before the focused element.
    txtGuess->installEventFilter(this);
    cmdEnter->installEventFilter(this);
}

bool frmWordrop::run(void (frmWordrop::*handler)())
{
    return runHandler([this, handler] { (this->*handler)(); });
}

// An event's handler runs to completion or stops with the run-time error, which is reported here;
// what it changed stays, and the program goes on.
template<typename Handler>
bool frmWordrop::runHandler(Handler &&handler)
{
    // Only rt::RuntimeError is caught; other exceptions go on to the caller. A handler that calls
    // another directly, as txtGuess_KeyPress does with cmdEnter_Click, shares this one try block,
    // so an error there stops both and is reported once.
    try {
        handler();
        return true;
    } catch (const rt::RuntimeError &error) {
        m_services.msgBox(this, error.report(), rt::Critical, QStringLiteral("Wordrop"));
        return false;
    }
}
