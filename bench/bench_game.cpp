// The game's own work, through its window on the offscreen platform: one guess (a letter in the
// guess box, a click on ENTER) and one New Game (the menu item), early in a run and again after a
// long sequence of complete games, which must not make either slower.
//
//   bench_game [--benchmark_format=json ...]

#include "quietservices.h"

#include "window/elements.h"
#include "window/frmwordrop.h"

#include <QAction>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWarmUp = 100; // games: the first ones fill Qt's caches (glyphs, text layouts)
constexpr int kLongSequence = 10000;

// One window, played by a player who tries the letters in order of their frequency in English
// words until the game ends, then starts a new one.
class Player
{
public:
    Player() { m_window->load(); }

    bool gameOver() const { return !m_window->cmdEnter->isEnabled(); }
    long long games() const { return m_games; }

    void guess()
    {
        m_window->txtGuess->setText(QString(QLatin1Char(kOrder[m_next++])));
        m_window->cmdEnter->click();
    }

    // What the event loop does between the player's actions: paint, mostly. Not timed: it is
    // Qt's work, not the game's.
    static void settle() { QCoreApplication::processEvents(); }

    void newGame()
    {
        m_window->mnunewgame->trigger();
        m_next = 0;
        ++m_games;
    }

    void finishGame()
    {
        while (!gameOver())
            guess();
    }

    void playUntil(long long games)
    {
        while (m_games < games) {
            finishGame();
            settle();
            newGame();
        }
    }

private:
    static constexpr char kOrder[] = "ESIARNTOLCDUPMGHBYFVKWZXQJ";

    QuietServices m_services;
    std::unique_ptr<frmWordrop> m_window = std::make_unique<frmWordrop>(m_services);
    int m_next = 0;
    long long m_games = 0;
};

Player *thePlayer = nullptr; // lives in main, within the application's lifetime

Player &player()
{
    return *thePlayer;
}

void guess(benchmark::State &state)
{
    Player &p = player();
    p.playUntil(state.range(0));
    state.counters["games"] = double(p.games());
    for (auto _ : state) {
        p.guess();
        if (p.gameOver()) {
            state.PauseTiming();
            p.settle();
            p.newGame();
            p.settle();
            state.ResumeTiming();
        }
    }
}

void newGame(benchmark::State &state)
{
    Player &p = player();
    p.playUntil(state.range(0));
    state.counters["games"] = double(p.games());
    for (auto _ : state) {
        state.PauseTiming();
        p.finishGame(); // a New Game follows a game that showed cells and figure parts
        p.settle();
        state.ResumeTiming();
        p.newGame();
    }
}

void measured(benchmark::internal::Benchmark *b, int games)
{
    b->ArgName("games")
            ->Arg(games)
            ->Iterations(200)
            ->Repetitions(25)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
}

void early(benchmark::internal::Benchmark *b)
{
    measured(b, kWarmUp);
}

void late(benchmark::internal::Benchmark *b)
{
    measured(b, kLongSequence);
}

} // namespace

// In this order: the first games of the run, then the same after the long sequence.
BENCHMARK(guess)->Apply(early);
BENCHMARK(newGame)->Apply(early);
BENCHMARK(guess)->Apply(late);
BENCHMARK(newGame)->Apply(late);

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Player played;
    thePlayer = &played;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
