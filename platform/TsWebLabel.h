// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A link label: a label whose text changes colour under the mouse and which
// opens its target when pressed with the left mouse button. Every target goes
// through one replaceable opener, so that tests never start a browser.
#include <QColor>
#include <QLabel>
#include <QUrl>
#include <functional>

using TUrlOpener = std::function<void(const QUrl&)>;
// Replaces the opener (an empty one brings back the system's, which hands the
// target to the desktop's open action) and returns the one it replaced.
TUrlOpener SetUrlOpener(TUrlOpener opener);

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
