// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TsWebLabel.h"

#include "platform/Dialogs.h"
#include "platform/TsSkinManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>

namespace {

// How long after the press a failure of the open action is still its own:
// xdg-open tells at once that nothing can open the target, but for a browser
// that it starts itself it may wait until the browser ends, and that ending,
// whatever its status, says nothing about the link.
constexpr qint64 kReportWithinMs = 10000;

bool SystemOpen(const QUrl& url) {
    const QString action = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (action.isEmpty())
        return false;
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer since;
    since.start();
    QObject::connect(process, &QProcess::finished, process,
                     [process, url, since](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((code != 0 || status != QProcess::NormalExit) &&
                             since.elapsed() < kReportWithinMs)
                             ReportUnopened(url);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, url](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         ReportUnopened(url);
                     });
    // A browser that the action still waits for at exit goes on by itself.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process,
                     [process] {
                         process->disconnect();
                         process->kill();
                         process->waitForFinished(1000);
                     });
    process->start(action, {url.toString(QUrl::FullyEncoded)});
    return true;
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

void ReportUnopened(const QUrl& url) {
    ShowMessage(QStringLiteral("Не удалось открыть «%1»: в системе нет программы, которая "
                               "открывает такие ссылки, или она не смогла её открыть.")
                    .arg(url.toDisplayString(QUrl::PreferLocalFile)));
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
    if (!URL.isEmpty() && !Opener()(URL))
        ReportUnopened(URL);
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
    // A style sheet of its own, so that a skin's style sheet keeps the colour;
    // a dark skin shows it lightened as far as needed to be read.
    TsSkinManager::ShowFixedColor(this, CurrentColor());
}
