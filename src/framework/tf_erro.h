#pragma once
// The library's error window and the application's handler of errors that escape event
// handlers (Translate): the technical text goes to the database's message translation, and the
// person reads what comes back; the technical text can be copied for support. Errors of the
// online accounting posting (their message holds "CTB_ONLINE") are not shown: the accounting
// inconsistencies are recorded and their report is shown instead.
#include "ui/popup_menu.h"
#include <QDialog>
#include <exception>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QToolButton;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The accounting inconsistency report lives above the framework: the application says how
    // to make it. The window must hold its query as a child named "Q_Inconsistencia".
    using InconsistencyWindowFactory = std::function<std::unique_ptr<QDialog>()>;
    void setInconsistencyWindowFactory(InconsistencyWindowFactory factory) { inconsistencyWindow_ = std::move(factory); }

    // The application's error handler; never throws. When its own work fails (no translation
    // because the connection is gone, a report that cannot open), that failure and the original
    // message are shown in a plain error box instead.
    void Translate(const std::exception& error);

    void SpeedButton1Click();              // OK, and Enter through "Fechar"
    void Copiarinformaestcnicas1Click();   // both messages to the clipboard
    QString clipboardText() const;         // what that command copies

    QString sMensagemTecnica;   // technical message of the last error shown

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    kalvo::ui::PopupMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTranslated(const QString& technicalMessage);
    void showAccountingInconsistencies();
    void retranslate();

    InconsistencyWindowFactory inconsistencyWindow_;
};
