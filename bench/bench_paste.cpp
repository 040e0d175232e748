// A long Ctrl+V into the guess box, against the same paste into a plain QLineEdit as Qt ships it
// (its own paste, its own limit of 32767 characters) and into one with no length limit, which
// keeps the whole text as the box does, in the same run, on the offscreen platform:
// the paste and the paint that shows it; then, with the text in the box, a key (an arrow) and the
// paint that shows it, and a paint of the idle box as a blink of the cursor makes it (a blink
// repaints less, the cursor's rectangle). bench/paste.sh prints the ratios.
//
//   bench_paste [--benchmark_format=json ...]

#include "quietservices.h"

#include "window/elements.h"
#include "window/frmwordrop.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

namespace {

enum Kind { Letters, Marks };
enum Step { PasteShown, KeyShown, Blink };

QString pasted(Kind kind, int length)
{
    if (kind == Letters)
        return QString(length, u'a');
    return u'e' + QString(length - 1, QChar(0x0301)); // one letter under all its marks
}

// Ctrl+V into `box`, shown and painted, once per iteration; the box is emptied between them. Or,
// after one paste, a key shown, or an idle paint, once per iteration.
template<typename Box>
void pasteInto(benchmark::State &state, Box *box)
{
    const QString text = pasted(Kind(state.range(0)), int(state.range(1)));
    const auto step = Step(state.range(2));
    QGuiApplication::clipboard()->setText(text);
    QCoreApplication::processEvents();
    if (step != PasteShown) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        box->repaint();
    }
    bool left = true;
    for (auto _ : state) {
        if (step == Blink) {
            box->repaint();
            continue;
        }
        if (step == KeyShown) {
            QTest::keyClick(box, left ? Qt::Key_Left : Qt::Key_Right);
            left = !left;
            box->repaint();
            continue;
        }
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        box->repaint();
        state.PauseTiming();
        state.counters["kept"] = double(box->text().size());
        box->setText(QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (step != PasteShown)
        state.counters["kept"] = double(box->text().size());
}

void game(benchmark::State &state)
{
    QuietServices services;
    frmWordrop window(services);
    window.load();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        state.SkipWithError("the window did not become active");
    pasteInto(state, window.txtGuess);
}

// A plain QLineEdit as Qt ships it (`limit` 0: its own limit of 32767), or with no length limit.
void plain(benchmark::State &state, int limit)
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    if (limit > 0)
        box->setMaxLength(limit);
    box->setGeometry(194, 312, 49, 31); // the guess box's place and font
    QFont font = box->font();
    font.setFamilies({ QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans") });
    font.setPointSizeF(13.5);
    font.setBold(true);
    box->setFont(font);
    box->setAlignment(Qt::AlignCenter);
    window.resize(473, 363);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        state.SkipWithError("the window did not become active");
    box->setFocus();
    pasteInto(state, box);
}

void baseline(benchmark::State &state)
{
    plain(state, 0);
}

void unlimited(benchmark::State &state)
{
    plain(state, std::numeric_limits<int>::max());
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({ "marks", "length", "step" })
            ->Args({ Letters, 40000, PasteShown })
            ->Args({ Letters, 1 << 20, PasteShown })
            ->Args({ Marks, 1 << 20, PasteShown })
            ->Args({ Letters, 1 << 20, KeyShown })
            ->Args({ Letters, 1 << 20, Blink })
            ->Args({ Marks, 1 << 20, KeyShown })
            ->Args({ Marks, 1 << 20, Blink })
            // What a plain QLineEdit's paint costs around the length the box begins to hold
            // stretches at (1,024): the bounds' reason.
            ->Args({ Marks, 1000, Blink })
            ->Args({ Marks, 2000, Blink })
            ->Args({ Marks, 4000, Blink })
            ->Args({ Letters, 4000, Blink })
            ->Iterations(3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
}

// A QLineEdit that keeps a megabyte takes seconds a paste and a paint: fewer runs of it.
void fewer(benchmark::internal::Benchmark *b)
{
    sizes(b);
    b->Iterations(1)->Repetitions(3);
}

} // namespace

BENCHMARK(baseline)->Apply(sizes);
BENCHMARK(unlimited)->Apply(fewer);
BENCHMARK(game)->Apply(sizes);

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
