#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
int gOutstanding = 0;
}

void WhenModal(std::function<void(QWidget*)> action, int timeoutMs) {
    ++gOutstanding;
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    auto done = std::make_shared<bool>(false);
    auto target = std::make_shared<QPointer<QWidget>>();
    QObject::connect(timer, &QTimer::timeout, [=]() mutable {
        if (!*done) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible()) {
                *done = true;
                --gOutstanding;
                *target = modal;
                action(modal);
                clock->restart();
            } else if (clock->elapsed() > timeoutMs) {
                ADD_FAILURE() << "no modal window appeared";
                --gOutstanding;
                timer->stop();
                timer->deleteLater();
                delete clock;
            }
            return;
        }
        // The action ran: the window it acted on must close soon.
        if (!*target || !(*target)->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
        } else if (clock->elapsed() > timeoutMs) {
            ADD_FAILURE() << "modal window still open after the scripted action";
            if (auto* dialog = qobject_cast<QDialog*>(target->data()))
                dialog->reject();
            else
                (*target)->close();
        }
    });
    timer->start();
}

bool ModalActionsDone() {
    return gOutstanding == 0;
}
