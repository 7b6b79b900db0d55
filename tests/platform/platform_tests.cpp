// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/TApplication.h"
#include "platform/TForm.h"
#include "platform/core/AppError.h"
#include "tests/support/ModalDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A control whose own event handler meets an impossible state.
struct FailingButton : QPushButton {
    using QPushButton::QPushButton;
    int presses = 0;
    void mousePressEvent(QMouseEvent*) override {
        GuardedCall([this] {
            ++presses;
            throw EAppError("Элементов <>81");
        });
    }
};
struct Window : QObject {
    int runs = 0;
    void Handler() {
        ++runs;
        throw EAppError("Значение должно быть от 0 до 80");
    }
};
} // namespace

TEST(Application, ErrorEscapingAnEventHandlerIsShownAndTheProgramGoesOn) {
    FailingButton button("boom");
    button.show();
    DialogScript::Push(mrOk);
    DialogScript::Push(mrOk);
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mousePress(&button, Qt::LeftButton); // still alive, the handler runs again
    EXPECT_EQ(button.presses, 2);
    ASSERT_EQ(DialogScript::Log().size(), 2);
    EXPECT_EQ(DialogScript::Log()[0].kind, DialogScript::Kind::Error);
    EXPECT_EQ(DialogScript::Log()[0].text, QString::fromUtf8("Элементов <>81"));
}

TEST(Application, ErrorEscapingAGuardedSignalHandlerIsShown) {
    QPushButton button("boom");
    Window window;
    QObject::connect(&button, &QPushButton::clicked, &window, Guarded(&window, &Window::Handler));
    DialogScript::Push(mrOk);
    button.click();
    EXPECT_EQ(window.runs, 1);
    ASSERT_EQ(DialogScript::Log().size(), 1);
    EXPECT_EQ(DialogScript::Log()[0].text, QString::fromUtf8("Значение должно быть от 0 до 80"));
}

TEST(Dialogs, QueuedAnswersAreReturnedInOrder) {
    DialogScript::Push(mrOk);
    DialogScript::Push(mrCancel);
    DialogScript::Push(mrOk, QString::fromUtf8("Иван"));
    DialogScript::Push(mrCancel, QString::fromUtf8("ignored"));
    EXPECT_EQ(MessageInfoOk("a"), mrOk);
    EXPECT_EQ(MessageInfoOk("b"), mrCancel);
    EXPECT_EQ(InputBox("c", "p"), QString::fromUtf8("Иван"));
    EXPECT_EQ(InputBox("c", "p"), QString());
    EXPECT_EQ(DialogScript::Log().size(), 4);
}

TEST(Dialogs, RealBoxesEndWithTheirButtonOrTheCloseBox) {
    DialogScript::SetStrict(false);
    WhenModal([](QWidget* box) {
        for (auto* b : box->findChildren<QPushButton*>())
            if (b->text() == "OK")
                b->click();
    });
    EXPECT_EQ(MessageInfoOk("ok"), mrOk);
    WhenModal([](QWidget* box) { box->close(); });
    EXPECT_EQ(MessageInfoOk("closed"), mrCancel);
    WhenModal([](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), 255);
        edit->setText("  name ");
        for (auto* b : box->findChildren<QPushButton*>())
            if (b->text() == "OK")
                b->click();
    });
    EXPECT_EQ(InputBox("cap", "prompt"), QString("  name "));
    WhenModal([](QWidget* box) { box->close(); });
    EXPECT_EQ(InputBox("cap", "prompt"), QString());
    DialogScript::SetStrict(true);
    EXPECT_TRUE(ModalActionsDone());
    DialogScript::Clear();
}

TEST(TForm, ModalResultFromButtonsEscAndCloseBox) {
    TForm form;
    auto* ok = new QPushButton("OK", &form);
    QObject::connect(ok, &QPushButton::clicked, &form, [&] { form.SetModalResult(mrOk); });
    WhenModal([&](QWidget*) { ok->click(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    WhenModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}
