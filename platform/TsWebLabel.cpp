// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TsWebLabel.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>

namespace {

void SystemOpen(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

TUrlOpener& Opener() {
    static TUrlOpener opener = SystemOpen;
    return opener;
}

} // namespace

TUrlOpener SetUrlOpener(TUrlOpener opener) {
    TUrlOpener previous = Opener();
    Opener() = opener ? std::move(opener) : TUrlOpener(SystemOpen);
    return previous;
}

TsWebLabel::TsWebLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    ShowColor();
}

void TsWebLabel::SetColors(const QColor& normal, const QColor& hover) {
    NormalColor = normal;
    HoverColor = hover;
    ShowColor();
}

void TsWebLabel::Open() const {
    if (!URL.isEmpty())
        Opener()(URL);
}

void TsWebLabel::mousePressEvent(QMouseEvent* event) {
    Pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TsWebLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = Pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    Pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (!click)
        return;
    emit Clicked();
    Open();
}

void TsWebLabel::enterEvent(QEnterEvent* event) {
    Hovered = true;
    ShowColor();
    QLabel::enterEvent(event);
}

void TsWebLabel::leaveEvent(QEvent* event) {
    Hovered = false;
    ShowColor();
    QLabel::leaveEvent(event);
}

void TsWebLabel::ShowColor() {
    // A style sheet of its own, so that a skin's style sheet keeps the colour.
    setStyleSheet(QStringLiteral("color: %1;").arg(CurrentColor().name()));
}
