// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TOuterFramed.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <utility>

namespace {

// The frame of the last framed window: the best guess for a window that has
// not been framed yet (all top-level windows share one window manager).
QMargins gKnownMargins;

QMargins Measure(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

const QString kName = QStringLiteral("OuterSizeKeeper");

// The screen a window is on, or will be shown on.
QRect AvailableGeometry(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// The client size for an outer size within the frame m, held to what the
// window can be: at least its minimum (and a pixel), at most the screen
// that is available to it.
QSize HeldInner(const QWidget* window, QSize outer, QMargins m) {
    const QSize frame(m.left() + m.right(), m.top() + m.bottom());
    const QSize most = (AvailableGeometry(window).size() - frame).expandedTo({1, 1});
    const QSize least = window->minimumSize().expandedTo({1, 1}).boundedTo(most);
    return (outer - frame).expandedTo(least).boundedTo(most);
}

// Keeps a requested outer size until the frame is known, then applies it.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window) : QObject(window), Window(window) {
        setObjectName(kName);
        window->installEventFilter(this);
    }
    void Request(QSize size, QMargins used, QSize given) {
        Wanted = size;
        Used = used;
        Given = given;
        Pending = true;
    }
    // The outer size asked for while the window has not been framed yet, as
    // long as nothing else (a minimum size, the player) changed it since.
    bool Waiting(QSize& wanted) const {
        if (!Pending || Window->size() != Given)
            return false;
        wanted = Wanted;
        return true;
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (Pending && (event->type() == QEvent::Show || event->type() == QEvent::Move ||
                        event->type() == QEvent::Resize))
            QTimer::singleShot(0, this, [this] { Check(); });
        return false;
    }

private:
    void Check() {
        if (!Pending || !Window || !Window->isVisible())
            return;
        const QMargins now = Measure(Window);
        if (now.isNull())
            return; // not framed (yet, or never: then the size is right already)
        gKnownMargins = now;
        Pending = false;
        if (now != Used)
            Window->resize(HeldInner(Window, Wanted, now));
    }
    QPointer<QWidget> Window;
    QSize Wanted;
    QSize Given; // the client size asked of the window for it
    QMargins Used;
    bool Pending = false;
};

} // namespace

QMargins FrameMargins(const QWidget* window) {
    if (window->isVisible() && window->testAttribute(Qt::WA_WState_Created)) {
        const QMargins m = Measure(window);
        if (!m.isNull())
            gKnownMargins = m;
        else if (!gKnownMargins.isNull())
            return gKnownMargins; // shown, but not framed yet
        return m;
    }
    return gKnownMargins;
}

namespace {

// Runs a routine once, as soon as the window manager has framed the window.
class FrameWaiter : public QObject {
public:
    FrameWaiter(QWidget* window, std::function<void()> then)
        : QObject(window), Window(window), Then(std::move(then)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // The frame comes with no event of its own: it is looked for after
        // each of those that follow the mapping.
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::ActivationChange:
            QTimer::singleShot(0, this, [this] { Check(); });
            break;
        default:
            break;
        }
        if (event->type() == QEvent::Hide)
            deleteLater(); // the next showing waits again if need be
        return false;
    }

private:
    void Check() {
        if (!Window || !Window->isVisible() || Measure(Window).isNull() || !Then)
            return;
        gKnownMargins = Measure(Window);
        const std::function<void()> then = std::move(Then);
        Then = nullptr;
        deleteLater();
        then();
    }
    QPointer<QWidget> Window;
    std::function<void()> Then;
};

} // namespace

void WhenFramed(QWidget* window, std::function<void()> then) {
    if (window->isVisible() && window->testAttribute(Qt::WA_WState_Created) &&
        !Measure(window).isNull())
        return; // framed already: what was just done used the real frame
    new FrameWaiter(window, std::move(then));
}

int OuterLeft(const QWidget* window) {
    return window->pos().x();
}
int OuterTop(const QWidget* window) {
    return window->pos().y();
}

namespace {

OuterSizeKeeper* KeeperOf(const QWidget* window) {
    return dynamic_cast<OuterSizeKeeper*>(
        window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
}

// A hidden window that has not been framed yet has the outer size it was
// given, whatever frame the windows shown since turned out to have; a
// settings file written before it was ever shown must not make it grow.
QSize OuterSize(const QWidget* window) {
    QSize wanted;
    if (!window->isVisible())
        if (const OuterSizeKeeper* keeper = KeeperOf(window); keeper && keeper->Waiting(wanted))
            return wanted;
    const QMargins m = FrameMargins(window);
    return {window->width() + m.left() + m.right(), window->height() + m.top() + m.bottom()};
}

} // namespace

int OuterWidth(const QWidget* window) {
    return OuterSize(window).width();
}

int OuterHeight(const QWidget* window) {
    return OuterSize(window).height();
}

QPoint HeldOnScreen(const QWidget* window, int left, int top) {
    // Enough of the title bar to take hold of it: the whole of its height and
    // kGrip pixels of its width (all of it in a narrower window). A window
    // not framed yet is taken to have a bar of kBar pixels.
    constexpr int kGrip = 48, kBar = 20;
    const int width = OuterWidth(window);
    const int grip = qMin(width, kGrip);
    const int bar = qMax(FrameMargins(window).top(), kBar);
    // Far places (a hand-edited settings file) first held to what Qt's int
    // edges can carry, so that left + width cannot overflow.
    const int far = QWIDGETSIZE_MAX;
    left = qBound(-far, left, far);
    top = qBound(-far, top, far);
    const QRect title(left, top, width, bar);
    const QRect* nearest = nullptr;
    std::int64_t nearestDistance = 0;
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    if (screens.isEmpty())
        return {left, top};
    for (const QRect& screen : std::as_const(screens)) {
        const QRect shared = title & screen;
        if (shared.height() == qMin(bar, screen.height()) && shared.width() >= grip)
            return {left, top};
        const std::int64_t dx =
            qMax(0, qMax(screen.left() - title.right(), title.left() - screen.right()));
        const std::int64_t dy =
            qMax(0, qMax(screen.top() - title.bottom(), title.top() - screen.bottom()));
        const std::int64_t distance = dx * dx + dy * dy;
        if (!nearest || distance < nearestDistance) {
            nearest = &screen;
            nearestDistance = distance;
        }
    }
    // The least move that brings the title bar onto the nearest screen.
    const QRect& screen = *nearest;
    return {qBound(screen.left() - width + grip, left, screen.right() + 1 - grip),
            qBound(screen.top(), top, qMax(screen.top(), screen.bottom() + 1 - bar))};
}

void SetOuterPos(QWidget* window, int left, int top) {
    QPoint place = HeldOnScreen(window, left, top);
    // A window shown but not framed yet is placed by its client area: the
    // frame it is about to get goes around that.
    if (window->isVisible() && window->testAttribute(Qt::WA_WState_Created) &&
        Measure(window).isNull())
        place += QPoint(gKnownMargins.left(), gKnownMargins.top());
    window->move(place);
}

void SetOuterSize(QWidget* window, int width, int height) {
    const QMargins m = FrameMargins(window);
    const QSize inner = HeldInner(window, {width, height}, m);
    window->resize(inner);
    OuterSizeKeeper* keeper = KeeperOf(window);
    if (!keeper)
        keeper = new OuterSizeKeeper(window);
    keeper->Request(inner.grownBy(m), m, inner);
}
