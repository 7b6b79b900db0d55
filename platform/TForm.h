// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Base of the program's secondary windows: a dialog that ends through its
// modal result (mrOk, mrCancel; the close box gives mrCancel) and whose size
// and position are those of its outer frame.
#include "platform/ModalResult.h"
#include "platform/TOuterFramed.h"

#include <QDialog>

class TForm : public TOuterFramed<QDialog> {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    // Shows the window modally and returns how it ended.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return Result; }
    // Setting mrOk or mrCancel while shown closes the window.
    void SetModalResult(TModalResult result);

protected:
    void done(int r) override;

private:
    TModalResult Result = mrNone;
};
