#pragma once
// The library's error window and the application's handler of errors that escape event
// handlers: the technical text goes to the database's message translation, and the person sees
// what comes back.
#include <QDialog>
#include <exception>

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // Shows the error; never throws.
    void Translate(const std::exception& error);
    // The text a person reads for a technical message (the database's translation, or the
    // message itself when the translation is not available).
    static QString textFor(const QString& technicalMessage);

    QString sMensagemTecnica;   // technical message of the last error shown
};
