// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A link label: a label whose text changes colour under the mouse and which
// opens its target when pressed with the left mouse button. Every target goes
// through one replaceable opener, so that tests never start a browser. When
// nothing can open the target, a message box says so.
#include <QColor>
#include <QLabel>
#include <QUrl>
#include <functional>

// Opens a target; false when nothing on the system can open it.
using TUrlOpener = std::function<bool(const QUrl&)>;
// Replaces the opener (an empty one brings back the system's) and returns the
// one it replaced. The system's opener hands the target to the desktop's open
// action (xdg-open); a failure that it reports at once is told in a message
// box, as is the lack of any such action.
TUrlOpener SetUrlOpener(TUrlOpener opener);
// The message box that tells the player that the target could not be opened.
void ReportUnopened(const QUrl& url);

class TsWebLabel : public QLabel {
    Q_OBJECT
public:
    explicit TsWebLabel(const QString& caption, QWidget* parent = nullptr);

    // The current target, opened at every left click after Clicked has run.
    QUrl URL;

    // Bold text in `normal`, in `hover` while the mouse is over the label.
    void SetColors(const QColor& normal, const QColor& hover);
    QColor CurrentColor() const { return Hovered ? HoverColor : NormalColor; }

    void Open() const;

signals:
    // A left click, before the target is opened: a handler may choose it.
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ShowColor();
    QColor NormalColor = Qt::blue;
    QColor HoverColor = Qt::blue;
    bool Hovered = false;
    bool Pressed = false;
};
