// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OuterGeometry.h"

#include <QEvent>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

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
            Window->resize(Wanted.width() - now.left() - now.right(),
                           Wanted.height() - now.top() - now.bottom());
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
        if (!m.isNull()) {
            gKnownMargins = m;
            return m;
        }
        return m;
    }
    return gKnownMargins;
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

void SetOuterPos(QWidget* window, int left, int top) {
    // A place far beyond any screen (a hand-edited settings file) is held to
    // what the window system's geometry can carry: Qt keeps a window's edges
    // as int, and left + width must not overflow.
    const int far = QWIDGETSIZE_MAX;
    window->move(qBound(-far, left, far), qBound(-far, top, far));
}

void SetOuterSize(QWidget* window, int width, int height) {
    const QMargins m = FrameMargins(window);
    const QSize inner(qMax(1, width - m.left() - m.right()),
                      qMax(1, height - m.top() - m.bottom()));
    window->resize(inner);
    OuterSizeKeeper* keeper = KeeperOf(window);
    if (!keeper)
        keeper = new OuterSizeKeeper(window);
    keeper->Request({width, height}, m, inner);
}
