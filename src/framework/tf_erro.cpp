/*
 * Turns an exception into what the user sees, by one of two routes that Translate picks from the
 * message text. The usual route keeps the technical text, asks the database for a readable message
 * and runs the dialog modally with it; the other records accounting inconsistencies, runs their
 * report and clears them. Both need the shared database connection, and a failure in either comes
 * back to Translate, which falls back to a plain message box. The clipboard command combines the
 * stored technical text with what the memo holds.
 */
#include "tf_erro.h"
#include "data/errors.h"
#include "data/connection.h"
#include "data/sql_dataset.h"
#include "data_module.h"
#include "ui/connect_handler.h"
#include "ui/font_scale.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include "ui/keyboard_access.h"
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QCoreApplication>
#include <QScreen>
#include <QStyle>

namespace {

using kalvo::data::Query;

QString messageOf(const std::exception& error)
{
    // Uses message() when the object is a kalvo::Error, whatever type it was caught as; other
    // exceptions offer only what(), whose bytes are read as UTF-8.
    if (const auto* own = dynamic_cast<const kalvo::Error*>(&error)) return own->message();
    return QString::fromUtf8(error.what());
}

// The window's background: white, a navy band on the left and a thin frame.
QPixmap backgroundPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const int bandWidth = kalvo::ui::scaled(150);
    QLinearGradient band(0, 0, bandWidth, 0);
    band.setColorAt(0, QColor(0x1f, 0x3a, 0x6e));
    band.setColorAt(1, QColor(0x5b, 0x7d, 0xb8));
    painter.fillRect(QRect(0, 0, bandWidth, size.height()), band);
    painter.setPen(QColor(0xe8, 0xee, 0xf7));
    QFont title = painter.font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    painter.setFont(title);
    painter.drawText(QRect(0, 0, bandWidth, size.height()), Qt::AlignCenter, QStringLiteral("Kalvo"));
    painter.setPen(QColor(0x1f, 0x3a, 0x6e));
    // A one-pixel outline covers one column and one row more than its rectangle, so a 479 by 208
    // picture needs 478 by 207 to keep the right and bottom edges inside.
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return picture;
}

// Memo text as its lines would give it: every line ends in a line break, a final line break
// makes no extra line.
QString linesText(const QString& text)
{
    if (text.isEmpty()) return {};
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // Splitting "a\r\nb\n" gives "a", "b" and an empty tail; without the tail the result is
    // "a\r\nb\r\n". Only one entry is dropped, so blank lines before it survive.
    if (lines.last().isEmpty()) lines.removeLast();
    QString result;
    for (const QString& line : lines) result += line + QStringLiteral("\r\n");
    return result;
}

// Runs a service that answers with one row (the accounting package's procedures).
void runService(kalvo::data::Connection& db, const QString& sql)
{
    Query q(db, sql);
    q.open();
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), Image1(new QLabel(this)), Image2(new QLabel(this)),
      Memo1(new QPlainTextEdit(this)), SpeedButton1(new kalvo::ui::SpeedButton(QStringLiteral("SpeedButton1"), {}, {}, this))
{
    setObjectName(QStringLiteral("F_Erro"));
    kalvo::ui::KeyboardAccess::install(*this);
    // The design's places, grown with the font (ui/font_scale.h).
    using kalvo::ui::scaled;
    setFixedSize(scaled(QSize(479, 208)));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setPixmap(backgroundPicture(size()));

    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(scaled(QRect(164, 14, 53, 57)));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(scaled(QRect(159, 71, 305, 90)));
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, QColor(Qt::darkBlue));
    memo.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memo);

    SpeedButton1->setGeometry(scaled(QRect(270, 169, 100, 25)));
    SpeedButton1->setFixedSize(scaled(QSize(100, 25)));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    kalvo::ui::connectHandler(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);

    PopupMenu1 = new kalvo::ui::PopupMenu(QStringLiteral("PopupMenu1"), Memo1);
    Copiarinformaestcnicas1 = PopupMenu1->addItem(QStringLiteral("Copiarinformaestcnicas1"), {}, {},
                                                  [this] { Copiarinformaestcnicas1Click(); });
    Fechar1 = PopupMenu1->addItem(QStringLiteral("Fechar1"), {}, QKeySequence(Qt::Key_Return), [this] { SpeedButton1Click(); });
    // Replaces the single shortcut given above: Qt reports the main Return key and the keypad's
    // Enter as different keys, and both have to close the window.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});

    Memo1->setFocus();   // first in the tab order: Enter reaches "Fechar"
    setTabOrder(Memo1, SpeedButton1);
    retranslate();
}

void TF_Erro::retranslate()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void TF_Erro::Translate(const std::exception& error)
{
    // Taken before the try so that the last handler can still show the original text beside the
    // new failure. An Abort raised on the way ends the work with no box at all.
    const QString message = messageOf(error);
    try {
        if (message.contains(QLatin1String("CTB_ONLINE"))) {
            showAccountingInconsistencies();
            return;
        }
        showTranslated(message);
    } catch (const kalvo::Abort&) {
    } catch (const std::exception& failure) {
        // Our routing only logs a handler's own failure; the person must still learn of both.
        kalvo::ui::MessageService::error(message + QStringLiteral("\n\n") + messageOf(failure));
    }
}

void TF_Erro::showTranslated(const QString& technicalMessage)
{
    // Stored before the query runs, so the technical text is kept even if the translation fails.
    sMensagemTecnica = technicalMessage;
    {
        // The inner block destroys the query before exec() starts waiting, so it is not held while
        // the user reads.
        Query q(kalvo::plugin::Data_Base(), QStringLiteral("SELECT pkg_erro_mensagem_erro(:1) AS MENSAGEM"));
        q.param(QStringLiteral("1")).setAsString(technicalMessage);
        q.open();
        // The server's function answers in Portuguese; the texts the library knows follow the
        // session's language here (on the embedded database the answer is translated already).
        const QString mensagem = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("MENSAGEM")).asString();
        Memo1->setPlainText(QCoreApplication::translate("kalvo::db::DatabaseMessages", mensagem.toUtf8().constData()));
    }
    if (isVisible()) return;   // one error at a time: a second one while open replaces the text
    // For an available area of 1920 by 1040 at the origin and a window of 479 by 208, this is
    // (959, 519) minus (239, 103), so the corner goes to (720, 416).
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    Memo1->setFocus();
    exec();
}

void TF_Erro::showAccountingInconsistencies()
{
    auto& db = kalvo::plugin::Data_Base();
    // Stands outside the try: if recording fails, neither the report nor the clearing is
    // attempted, and the exception goes straight to Translate.
    runService(db, QStringLiteral("SELECT pkg_inconsistencia_contabil_grava_inconsistencia() AS LINHAS"));

    // Whatever happens to the report, the inconsistencies are cleared afterwards.
    auto clear = [&db] {
        kalvo::data::TransactionScope block(db);
        runService(db, QStringLiteral("SELECT pkg_inconsistencia_contabil_zera_inconsistencia() AS LINHAS"));
        db.execute(QStringLiteral("DELETE FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO"));
        // Reached only when both clearing statements succeeded; an exception from either skips the
        // commit.
        block.commit();
    };
    std::unique_ptr<QDialog> report;
    auto releaseReport = [&report] {
        // Gives up ownership first, so the unique_ptr cannot delete the window a second time, and
        // leaves the deletion to the event loop. Does nothing if no window was made.
        if (report) report.release()->deleteLater();
    };
    try {
        if (!inconsistencyWindow_)
            throw kalvo::Error(QStringLiteral("O relatório de inconsistências contábeis não está disponível"));
        report = inconsistencyWindow_();
        auto* query = report->findChild<kalvo::data::SqlDataset*>(QStringLiteral("Q_Inconsistencia"));
        if (!query) throw kalvo::Error(QStringLiteral("O relatório de inconsistências contábeis não tem a consulta Q_Inconsistencia"));
        // Closed first so that open() runs the statement again after the recording above, even if
        // the window opened it while being built.
        query->close();
        query->open();
        if (!query->isEmpty()) report->exec();
    } catch (...) {
        releaseReport();
        try {
            clear();
        } catch (...) {
            // The report's failure is the one to tell.
        }
        // Rethrows the failure caught by the outer handler: the inner handler has ended by now, so
        // its exception is no longer the current one.
        throw;
    }
    releaseReport();
    clear();
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

QString TF_Erro::clipboardText() const
{
    const QString lineBreak = QStringLiteral("\r\n");
    // linesText already ends its last line, so the two extra breaks leave two blank lines between
    // the parts, also when the memo is empty.
    return QStringLiteral("****** Mensagem Exibida ******") + lineBreak + linesText(Memo1->toPlainText()) + lineBreak
        + lineBreak + QStringLiteral("****** Mensagem Técnica ******") + lineBreak + sMensagemTecnica + lineBreak;
}

void TF_Erro::Copiarinformaestcnicas1Click() { QGuiApplication::clipboard()->setText(clipboardText()); }
