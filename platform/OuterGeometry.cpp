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
    void Request(QSize size, QMargins used) {
        Wanted = size;
        Used = used;
        Pending = true;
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

int OuterWidth(const QWidget* window) {
    const QMargins m = FrameMargins(window);
    return window->width() + m.left() + m.right();
}

int OuterHeight(const QWidget* window) {
    const QMargins m = FrameMargins(window);
    return window->height() + m.top() + m.bottom();
}

void SetOuterPos(QWidget* window, int left, int top) {
    window->move(left, top);
}

void SetOuterSize(QWidget* window, int width, int height) {
    const QMargins m = FrameMargins(window);
    window->resize(qMax(1, width - m.left() - m.right()), qMax(1, height - m.top() - m.bottom()));
    auto* keeper = dynamic_cast<OuterSizeKeeper*>(
        window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new OuterSizeKeeper(window);
    keeper->Request({width, height}, m);
}
