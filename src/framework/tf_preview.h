#pragma once
// The library's report preview: the laid-out pages one at a time, a toolbar to print, save as PDF
// and close, page navigation around a page-number box, a zoom choice, and keyboard scrolling
// driven from the page-number box (which keeps the focus). A screen creates the window, hands it
// its report through Execute and releases it when Execute returns.
#include "report/page_viewer.h"
#include "report/report.h"
#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QToolButton;

namespace kalvo::controls {
class TNumEdit;
}
namespace kalvo::ui {
class PopupMenu;
}

namespace kalvo::framework {

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Attaches the report (owned by the caller, alive until Execute returns) and shows the window
    // modally and maximised; returns when the window is closed.
    void Execute(kalvo::report::Report& report);
    // Attaches the report without showing the window (Execute does this first).
    void setReport(kalvo::report::Report* report) { report_ = report; }

    // The laid-out pages; null before the report was rendered. The document lays its pages out from
    // the report when asked for them: the window asks only while it is shown, within Execute, and
    // whoever reads pages after Execute returned must still hold the report and its rows.
    const kalvo::report::Document* document() const { return ppViewer1->document(); }
    int renderCount() const { return renderCount_; }
    bool Executed = false;

    // Asks where to save the PDF; an empty answer cancels. Tests put their own chooser here.
    static std::function<QString(QWidget* parent)> pdfFileChooser;

    // Handlers
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(const QKeyEvent& key);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void B_SairClick();
    void B_ImprimeClick();
    void B_SalvaPdfClick();
    void AdrockComboBox1Change();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    QFrame* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QToolButton* B_SalvaPdf;
    QFrame* ToolButton7;
    QFrame* Panel4;
    QFrame* Panel2;
    QLabel* Label2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    kalvo::controls::TNumEdit* NumEdit1;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QFrame* Panel3;
    QLabel* Label3;
    QComboBox* AdrockComboBox1;
    kalvo::report::PageViewer* ppViewer1;
    QFrame* Panel1;
    QLabel* L_Status;
    kalvo::ui::PopupMenu* PopupMenu1;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildPopupMenu();
    void connectHandlers();
    void retranslate();
    QStringList zoomItems() const;
    // Hands `work` the pages to print or save: those shown, or a fresh layout when nothing was
    // rendered yet (and nothing without a report).
    void withPages(const std::function<void(const kalvo::report::Document&)>& work) const;

    kalvo::report::Report* report_ = nullptr;
    int renderCount_ = 0;
};

// Where a PDF goes: the chosen name, with ".pdf" added when it has no suffix.
QString pdfPathWithSuffix(const QString& chosen);

} // namespace kalvo::framework
