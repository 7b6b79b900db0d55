// SPDX-License-Identifier: GPL-3.0-or-later
// Window benchmarks, offscreen: a game start with its layout, and the time
// from a press on a hidden cell to the value picker painted on the screen.
#include "board/Unit1.h"
#include "board/Unit1Start.h"
#include "persist/core/IniFile.h"
#include "picker/SetValueU.h"
#include "platform/TApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void MakeWindows() {
    if (Form1)
        return;
    CreateWindows();
    Form1->show();
    QApplication::processEvents();
}

void BM_StartGameAndLayout(benchmark::State& state) {
    MakeWindows();
    Form1->DifficultTB->setValue(10);
    for (auto _ : state) {
        Form1->StartGame(Form1->HiddenForDifficulty());
        Form1->PanelResize();
    }
}
BENCHMARK(BM_StartGameAndLayout)->Unit(benchmark::kMicrosecond);

// Closes the picker as soon as it has painted, noting when that was.
struct PaintWatch : QObject {
    QElapsedTimer* clock = nullptr;
    qint64 paintedAt = -1;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && paintedAt < 0) {
            paintedAt = clock->nsecsElapsed();
            QMetaObject::invokeMethod(
                SetValueF, [] { SetValueF->SetModalResult(mrCancel); }, Qt::QueuedConnection);
        }
        return false;
    }
};

void BM_PressToPickerShown(benchmark::State& state) {
    MakeWindows();
    PaintWatch watch;
    QElapsedTimer clock;
    watch.clock = &clock;
    SetValueF->installEventFilter(&watch);
    for (auto _ : state) {
        TMyButton* hidden = nullptr;
        for (int i = 0; i < 81 && !hidden; ++i)
            if (!Form1->Cell(i)->Opened)
                hidden = Form1->Cell(i);
        watch.paintedAt = -1;
        clock.start();
        QTest::mousePress(hidden, Qt::LeftButton);
        QTest::mouseRelease(hidden, Qt::LeftButton);
        state.SetIterationTime(double(watch.paintedAt) / 1e9);
    }
    SetValueF->removeEventFilter(&watch);
}
BENCHMARK(BM_PressToPickerShown)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete Form1;
    return 0;
}
