#include "design.h"

#include "elements.h"
#include "frmwordrop.h"
#include "platform/platform.h"

#include <QFont>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace design {

using B = Background;
constexpr bool kCentred = true;
constexpr bool kLeft = false;
constexpr bool kBorder = true;
constexpr bool kNoBorder = false;

// Cell 0 starts with one blank and the others empty, as designed: the set-up replaces them all.
// clang-format off
const std::array<LabelDesign, 10> kLabels = { {
        // element, name, index, { left, top, width, height }, caption, font, alignment, ...
        { nullptr, "lbl1", 0, { 1560, 3600, 615, 615 }, " ", kCellFont, kCentred, B::Transparent, kNoBorder },
        { nullptr, "lbl1", 1, { 2400, 3600, 615, 615 }, "", kCellFont, kCentred, B::Transparent, kNoBorder },
        { nullptr, "lbl1", 2, { 3240, 3600, 615, 615 }, "", kCellFont, kCentred, B::Transparent, kNoBorder },
        { nullptr, "lbl1", 3, { 4080, 3600, 615, 615 }, "", kCellFont, kCentred, B::Transparent, kNoBorder },
        { nullptr, "lbl1", 4, { 4920, 3600, 615, 615 }, "", kCellFont, kCentred, B::Transparent, kNoBorder },
        { &frmWordrop::lbltot, "lbltot", -1, { 5085, 300, 900, 495 }, "Total  Guesses:", kHeadingFont, kCentred, B::Transparent, kNoBorder },
        { &frmWordrop::lbltotal, "lbltotal", -1, { 5205, 900, 630, 450 }, "", kCellFont, kCentred, B::White, kBorder },
        { &frmWordrop::lblwro, "lblwro", -1, { 5085, 2400, 900, 495 }, "Wrong Guesses:", kHeadingFont, kCentred, B::Transparent, kNoBorder },
        { &frmWordrop::lblwrong, "lblwrong", -1, { 5040, 3000, 975, 255 }, "", kDefaultFont, kCentred, B::White, kBorder },
        { &frmWordrop::lblguess, "lblguess", -1, { 1200, 4710, 1695, 375 }, "Guess a letter:", kPromptFont, kLeft, B::Button, kNoBorder },
} };

const std::array<LineDesign, 14> kLines = { {
        // element, name, { x1, y1, x2, y2 }
        { &frmWordrop::Line9, "Line9", { 1080, 3240, 2280, 3240 } }, // gallows base
        { &frmWordrop::Line1, "Line1", { 1680, 360, 1680, 3240 } }, // upright
        { &frmWordrop::Line7, "Line7", { 1680, 360, 3000, 360 } }, // beam
        { &frmWordrop::Line8, "Line8", { 3000, 360, 3000, 720 } }, // rope
        { &frmWordrop::LneBody, "LneBody", { 3000, 1200, 3000, 2175 } },
        { &frmWordrop::LneLeftArm, "LneLeftArm", { 2280, 1680, 3000, 1320 } },
        { &frmWordrop::LneRightArm, "LneRightArm", { 3000, 1320, 3840, 1680 } },
        { &frmWordrop::LneLeftLeg, "LneLeftLeg", { 2520, 2880, 3000, 2160 } },
        { &frmWordrop::LneRightLeg, "LneRightLeg", { 3000, 2160, 3480, 2880 } },
        { &frmWordrop::Line2, "Line2", { 1560, 4080, 2160, 4080 } }, // underlines of cells 0 to 4
        { &frmWordrop::Line3, "Line3", { 2400, 4080, 3000, 4080 } },
        { &frmWordrop::Line4, "Line4", { 3240, 4080, 3840, 4080 } },
        { &frmWordrop::Line5, "Line5", { 4080, 4080, 4680, 4080 } },
        { &frmWordrop::Line6, "Line6", { 4920, 4080, 5520, 4080 } },
} };

// clang-format on

QFont fontFor(const FontDesign &design, const QFont &windowFont)
{
    QFont font = windowFont;
    switch (design.family) {
    case Family::WindowDefault:
        return font;
    case Family::MsSansSerif:
        // Liberation Sans has Arial's metrics, the nearest of the free faces to MS Sans Serif.
        font.setFamilies({ QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("DejaVu Sans") });
        font.setStyleHint(QFont::SansSerif);
        break;
    case Family::ComicSansMs:
        font.setFamilies({ QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue") });
        font.setStyleHint(QFont::SansSerif);
        break;
    }
    font.setPointSizeF(design.points); // 13.5 points stays 13.5: 18 pixels at 96 dpi, not 17
    font.setWeight(QFont::Weight(design.weight));
    return font;
}

void applyLook(Label *label, const LabelDesign &design)
{
    label->setAlignment((design.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(true);
    label->setIndent(0); // a bordered label would otherwise indent its text from the top
    label->setForegroundRole(QPalette::ButtonText);
    if (design.background != Background::Transparent) {
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Button);
        if (design.background == Background::White) {
            // The white is the design's, not the scheme's: the text takes the colour made for
            // white, black, or a dark scheme's light button text would stand on it unread. Set
            // in the label's own palette, both stay whatever scheme Qt later propagates.
            QPalette palette = label->palette();
            palette.setColor(QPalette::Button, Qt::white);
            palette.setColor(QPalette::ButtonText, Qt::black);
            label->setPalette(palette);
        }
    }
    if (design.border) {
        label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        platform::drawPanelInDevicePixels(label);
    }
}

QWidget *makeClientArea(QMainWindow *window)
{
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientArea.toPixels().size());
    client->setBackgroundRole(QPalette::Button);
    client->setAutoFillBackground(true);
    window->setCentralWidget(client);
    return client;
}

void fixFrame(QMainWindow *window)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint);
    window->layout()->setSizeConstraint(QLayout::SetFixedSize); // the client area and the menu bar
    window->layout()->activate();
    // The menu bar and the client area each fill whole device pixels, and so the window: the
    // client area then starts on a whole one, and the boxes' borders keep every row.
    QMenuBar *bar = window->menuBar();
    QWidget *client = window->centralWidget();
    const int barHeight = platform::wholeDevicePixels(bar->size(), window->screen()).height();
    const QSize clientSize = platform::wholeDevicePixels(client->size(), window->screen());
    if (barHeight != bar->height() || clientSize != client->size()) {
        bar->setFixedHeight(barHeight);
        client->setFixedSize(clientSize); // its background past every element
        window->layout()->activate();
    }
    if (window->devicePixelRatioF() != 1.0)
        platform::joinMenuBarLine(bar);
    // The frame is not known before the window is shown: the window's own rectangle is centred.
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                            window->screen()->availableGeometry()));
}

} // namespace design
