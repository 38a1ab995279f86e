/*
 * Runs a modal report preview: Execute attaches a report, shows the dialog maximised and detaches
 * the report once it closes. Layout waits until the page-number box is entered: FormShow clears
 * Executed, then NumEdit1Enter lays out report_ and gives the pages to the viewer. From there the
 * viewer holds the page state: buttons, keys and the typed number move it, and its pageChanged
 * signal writes the number back into the box. That box also receives the keys that scroll the
 * page, so the zoom handler returns the focus to it. Printing and saving go through withPages,
 * which prefers the viewer's pages to a new layout.
 */
#include "tf_preview.h"
#include "controls/num_edit.h"
#include "report/layout.h"
#include "report/printing.h"
#include "report/render.h"
#include "ui/connect_handler.h"
#include "ui/font_scale.h"
#include "ui/keyboard_access.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace kalvo::framework {

using kalvo::report::PageViewer;
using kalvo::ui::connectHandler;
using kalvo::ui::themedIcon;

// One chooser is shared by all preview windows. While it is empty, B_SalvaPdfClick falls back to
// askPdfFile; when set, it receives the window but not the suggested file name.
std::function<QString(QWidget*)> TF_Preview::pdfFileChooser;

namespace {

// At scale 1 this holds the row's 2 px top margin, the 50 px buttons and the 2 px bottom line,
// which leaves 1 px for the stretch between them. Taller buttons need a taller bar.
constexpr int toolBarHeight = 55;
constexpr QSize toolButtonSize{65, 50};
constexpr QSize wideToolButtonSize{87, 50};
constexpr QSize pagingButtonSize{25, 25};
constexpr int groupTop = 20;   // the buttons and boxes of a group, under its title

// The framework's flat toolbar button at the preview's sizes: never takes the focus from the page box.
kalvo::ui::SpeedButton* toolButton(const QString& name, QSize size, const QIcon& icon, QWidget* parent,
                                   Qt::ToolButtonStyle style = Qt::ToolButtonTextUnderIcon)
{
    auto* button = new kalvo::ui::SpeedButton(name, {}, {}, parent);
    button->setToolButtonStyle(style);
    button->setFixedSize(kalvo::ui::scaled(size));
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    return button;
}

QFrame* loweredPanel(const QString& name, QRect geometry, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(kalvo::ui::scaled(geometry));
    return panel;
}

QLabel* groupTitle(const QString& name, QWidget* panel)
{
    auto* label = new QLabel(panel);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The panel's width is already scaled, so it is not scaled again here. At scale 1 the title
    // starts at 3 and is 20 - 4 = 16 px high, ending at 19, just above the buttons that start at
    // groupTop. The panel must have its geometry before this runs.
    label->setGeometry(2, 3, panel->width() - 4, kalvo::ui::scaled(groupTop) - 4);
    return label;
}

// One entry of the zoom list. The percent is read only when the setting is Percentage; the
// page-width and whole-page entries carry a 100 that has no effect.
struct ZoomChoice {
    const char* text;   // translated in the window's context
    PageViewer::ZoomSetting setting;
    int percent;
};

// The zoom list, in the order its texts are compared.
constexpr std::array<ZoomChoice, 9> zoomChoices{{
    {QT_TRANSLATE_NOOP("kalvo::framework::TF_Preview", "Largura da Página"), PageViewer::ZoomSetting::PageWidth, 100},
    {QT_TRANSLATE_NOOP("kalvo::framework::TF_Preview", "Página Inteira"), PageViewer::ZoomSetting::WholePage, 100},
    {QT_TRANSLATE_NOOP("kalvo::framework::TF_Preview", "Tamanho Normal"), PageViewer::ZoomSetting::Percentage, 100},
    {"10%", PageViewer::ZoomSetting::Percentage, 10},
    {"25%", PageViewer::ZoomSetting::Percentage, 25},
    {"50%", PageViewer::ZoomSetting::Percentage, 50},
    {"75%", PageViewer::ZoomSetting::Percentage, 75},
    {"100%", PageViewer::ZoomSetting::Percentage, 100},
    {"150%", PageViewer::ZoomSetting::Percentage, 150},
}};

// The zoom list keeps its 124 px: its font shrinks, if need be, until the longest item shows whole.
void fitFontToWidth(QComboBox& box)
{
    constexpr int smallestPointSize = 6;
    // Each call starts again from the parent's font, not from the box's own, which an earlier call
    // may have shrunk. A language with shorter texts thus gets the larger size back.
    QFont font = box.parentWidget() ? box.parentWidget()->font() : box.font();
    box.setFont(font);
    // Half a point goes at each turn until the size hint fits or the size reaches 6, so a very
    // long text can still be wider than the box. A font set in pixels reports a point size of -1
    // and is left as it is. The box must already have its final width.
    while (box.sizeHint().width() > box.width() && font.pointSizeF() > smallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        box.setFont(font);
    }
}

QString askPdfFile(QWidget* parent, const QString& suggested)
{
    QFileDialog dialog(parent, TF_Preview::tr("Salvar o relatório em PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(TF_Preview::tr("Arquivos PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string if the list is empty, which the caller treats like a
    // cancelled dialog.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString pdfPathWithSuffix(const QString& chosen)
{
    // Any suffix counts, not just pdf: "conta" becomes "conta.pdf", while "conta.txt" stays as
    // chosen. An empty name stays empty, so a cancelled choice never turns into a file called
    // ".pdf". The dialog of askPdfFile adds a suffix itself; this also covers names that come from
    // pdfFileChooser.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) return chosen;
    return chosen + QStringLiteral(".pdf");
}

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    kalvo::ui::KeyboardAccess::install(*this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    // The design's sizes, grown with the font (ui/font_scale.h).
    resize(kalvo::ui::scaled(QSize(979, 692)));

    // The toolbar, the viewer, the status label and the menu all have to exist before
    // connectHandlers and retranslate run, because both use the member pointers without checking
    // them.
    buildToolBar();

    ppViewer1 = new PageViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // The keyboard drives the pages from the page box; a click on the page must not take it away.
    ppViewer1->setFocusPolicy(Qt::NoFocus);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kalvo::ui::scaled(15));
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setIndent(4);
    auto* statusRow = new QHBoxLayout(Panel1);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->addWidget(L_Status);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ToolBar1);
    column->addWidget(ppViewer1, 1);
    column->addWidget(Panel1);

    buildPopupMenu();
    connectHandlers();
    retranslate();

    // The page box leads the tab order, so it holds the focus whenever the window opens.
    setTabOrder(NumEdit1, AdrockComboBox1);
    // The window is not shown yet, so this only marks the box as the one to get the focus. The
    // real focus event comes when the window becomes active, after FormShow has cleared Executed.
    NumEdit1->setFocus();
}

// The child widgets are deleted by the base destructor, when this object is no longer a
// TF_Preview, so the connection has to be cut here in the body.
TF_Preview::~TF_Preview()
{
    // The page box may still report leaving the focus while the window's parts are going.
    NumEdit1->disconnect(this);
}

void TF_Preview::buildToolBar()
{
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    using kalvo::ui::scaled;
    ToolBar1->setFixedHeight(scaled(toolBarHeight));

    B_Sair = toolButton(QStringLiteral("B_Sair"), toolButtonSize,
                        themedIcon(QStringLiteral("application-exit"), QStyle::SP_DialogCloseButton), ToolBar1);
    B_Imprime = toolButton(QStringLiteral("B_Imprime"), toolButtonSize,
                           themedIcon(QStringLiteral("document-print"), QStyle::SP_DriveFDIcon), ToolBar1);
    B_SalvaPdf = toolButton(QStringLiteral("B_SalvaPdf"), wideToolButtonSize,
                            themedIcon(QStringLiteral("document-save-as"), QStyle::SP_DialogSaveButton), ToolBar1);
    ToolButton7 = new QFrame(ToolBar1);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setFrameShape(QFrame::VLine);
    ToolButton7->setFrameShadow(QFrame::Sunken);
    ToolButton7->setFixedSize(8, scaled(toolButtonSize.height()));

    Panel4 = new QFrame(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedSize(scaled(QSize(543, 50)));

    Panel2 = loweredPanel(QStringLiteral("Panel2"), QRect(0, 0, 155, 49), Panel4);
    Label2 = groupTitle(QStringLiteral("Label2"), Panel2);
    // Four 25 px buttons and the 34 px box, one pixel apart, centred in the group.
    SpeedButton3 = toolButton(QStringLiteral("SpeedButton3"), pagingButtonSize,
                              themedIcon(QStringLiteral("go-first"), QStyle::SP_MediaSkipBackward), Panel2, Qt::ToolButtonIconOnly);
    SpeedButton4 = toolButton(QStringLiteral("SpeedButton4"), pagingButtonSize,
                              themedIcon(QStringLiteral("go-previous"), QStyle::SP_MediaSeekBackward), Panel2, Qt::ToolButtonIconOnly);
    NumEdit1 = new kalvo::controls::TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->setFixedSize(scaled(QSize(34, 24)));
    SpeedButton5 = toolButton(QStringLiteral("SpeedButton5"), pagingButtonSize,
                              themedIcon(QStringLiteral("go-next"), QStyle::SP_MediaSeekForward), Panel2, Qt::ToolButtonIconOnly);
    SpeedButton6 = toolButton(QStringLiteral("SpeedButton6"), pagingButtonSize,
                              themedIcon(QStringLiteral("go-last"), QStyle::SP_MediaSkipForward), Panel2, Qt::ToolButtonIconOnly);
    // At scale 1 the row takes 25 + 1 + 25 + 1 + 34 + 1 + 25 + 1 + 25 = 138 px. Starting at 9 it
    // ends at 147 of the panel's 155, leaving 8 px at the right. The widths can be read before the
    // window is shown because setFixedSize resizes a widget at once.
    int x = scaled(9);
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                       static_cast<QWidget*>(SpeedButton6)}) {
        // Centres each widget on the height of a paging button, so the slightly lower number box
        // lines up with its neighbours.
        w->move(x, scaled(groupTop) + (scaled(pagingButtonSize.height()) - w->height()) / 2);
        x += w->width() + 1;
    }

    // Starts 2 px after Panel2, which is 155 px wide. Inside it the 124 px zoom list has 7 px on
    // either side: 7 + 124 + 7 = 138. These panels are placed by hand, so a change to one width
    // means working out the other positions again.
    Panel3 = loweredPanel(QStringLiteral("Panel3"), QRect(157, 0, 138, 49), Panel4);
    Label3 = groupTitle(QStringLiteral("Label3"), Panel3);
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setMaxVisibleItems(static_cast<int>(zoomChoices.size()));
    AdrockComboBox1->setGeometry(scaled(QRect(7, groupTop, 124, 25)));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 0);
    row->setSpacing(0);
    for (QWidget* w : {static_cast<QWidget*>(B_Sair), static_cast<QWidget*>(B_Imprime),
                       static_cast<QWidget*>(B_SalvaPdf), static_cast<QWidget*>(ToolButton7),
                       static_cast<QWidget*>(Panel4)})
        row->addWidget(w, 0, Qt::AlignTop);
    row->addStretch(1);

    auto* bottomLine = new QFrame(ToolBar1);
    bottomLine->setObjectName(QStringLiteral("ToolBar1Border"));
    bottomLine->setFrameShape(QFrame::HLine);
    bottomLine->setFrameShadow(QFrame::Sunken);
    bottomLine->setFixedHeight(2);

    auto* column = new QVBoxLayout(ToolBar1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row);
    column->addStretch(1);
    column->addWidget(bottomLine);
}

// The print and exit items click the toolbar buttons instead of calling the handlers, so a
// disabled button also disables its menu item and shortcut, since click() does nothing on a
// disabled button. The texts are left empty here and filled in by retranslate, which finds the
// items by these names.
void TF_Preview::buildPopupMenu()
{
    PopupMenu1 = new kalvo::ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    PopupMenu1->addItem(QStringLiteral("Imprime1"), {}, QKeySequence(Qt::CTRL | Qt::Key_P), [this] { B_Imprime->click(); });
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    PopupMenu1->addItem(QStringLiteral("Irparapgina1"), {}, QKeySequence(Qt::CTRL | Qt::Key_G), [this] { NumEdit1->setFocus(); });
    PopupMenu1->addItem(QStringLiteral("Zoom1"), {}, QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { AdrockComboBox1->setFocus(); });
    PopupMenu1->addSeparatorItem(QStringLiteral("N3"));
    PopupMenu1->addItem(QStringLiteral("Sair1"), {}, QKeySequence(Qt::Key_Escape), [this] { B_Sair->click(); });
    // The page box holds the focus nearly always; the menu's shortcuts must win over its own (Ctrl+Z
    // would otherwise be the box's undo).
    NumEdit1->installEventFilter(this);
}

void TF_Preview::connectHandlers()
{
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_Preview::B_SairClick);
    connectHandler(B_Imprime, &QToolButton::clicked, this, &TF_Preview::B_ImprimeClick);
    connectHandler(B_SalvaPdf, &QToolButton::clicked, this, &TF_Preview::B_SalvaPdfClick);
    connectHandler(SpeedButton3, &QToolButton::clicked, this, &TF_Preview::SpeedButton3Click);
    connectHandler(SpeedButton4, &QToolButton::clicked, this, &TF_Preview::SpeedButton4Click);
    connectHandler(SpeedButton5, &QToolButton::clicked, this, &TF_Preview::SpeedButton5Click);
    connectHandler(SpeedButton6, &QToolButton::clicked, this, &TF_Preview::SpeedButton6Click);
    connectHandler(NumEdit1, &kalvo::controls::TNumEdit::entered, this, &TF_Preview::NumEdit1Enter);
    connectHandler(NumEdit1, &kalvo::controls::TNumEdit::exited, this, &TF_Preview::NumEdit1Exit);
    // The signal carries a pointer while NumEdit1KeyDown takes a reference; the lambda only
    // bridges the two.
    connectHandler(NumEdit1, &kalvo::controls::TNumEdit::keyDown, this,
                   [this](const QKeyEvent* key) { NumEdit1KeyDown(*key); });
    // Only a choice of the user's changes the zoom: selecting an item from code does not.
    connectHandler(AdrockComboBox1, &QComboBox::activated, this, &TF_Preview::AdrockComboBox1Change);
    connectHandler(ppViewer1, &PageViewer::pageChanged, this, &TF_Preview::ppViewer1PageChange);
    connectHandler(ppViewer1, &PageViewer::statusChanged, this, &TF_Preview::ppViewer1StatusChange);
}

// Sets every visible text, first from the constructor and then at each language change. It may run
// at any time after construction, so it keeps the user's zoom choice and adds nothing twice.
void TF_Preview::retranslate()
{
    setWindowTitle(tr("Visualização"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_SalvaPdf->setText(tr("Salvar PDF"));
    B_SalvaPdf->setToolTip(tr("Salvar o relatório em PDF"));
    Label2->setText(tr("Paginação"));
    SpeedButton3->setToolTip(tr("Primeira página"));
    SpeedButton4->setToolTip(tr("Página anterior"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    SpeedButton5->setToolTip(tr("Próxima página"));
    SpeedButton6->setToolTip(tr("Última página"));
    Label3->setText(tr("Zoom"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    {
        const QSignalBlocker quiet(AdrockComboBox1);
        // The index has to be read before clear(), which resets it to -1. On the first call the
        // list is empty and the index is already -1, so max turns it into 0, the page-width entry.
        // Keeping the index rather than the text lets the choice survive a change of language.
        const int chosen = std::max(0, AdrockComboBox1->currentIndex());
        AdrockComboBox1->clear();
        AdrockComboBox1->addItems(zoomItems());
        AdrockComboBox1->setCurrentIndex(chosen);
        fitFontToWidth(*AdrockComboBox1);
    }
    // The names must match those given in buildPopupMenu exactly, as the found action is used
    // without a null check.
    const auto item = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    item("Imprime1")->setText(tr("Imprime"));
    item("Irparapgina1")->setText(tr("Ir para página ..."));
    item("Zoom1")->setText(tr("Zoom"));
    item("Sair1")->setText(tr("Sair"));
}

QStringList TF_Preview::zoomItems() const
{
    QStringList items;
    // The list shows the same tr() results that AdrockComboBox1Change compares with, so both must
    // translate in the same context.
    for (const ZoomChoice& choice : zoomChoices) items << tr(choice.text);
    return items;
}

void TF_Preview::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for them would clear Executed and reset the zoom list in the
    // middle of a session.
    if (!event->spontaneous()) kalvo::ui::guard([this] { FormShow(); });
}

// Qt sends ShortcutOverride to the focused widget before it tries the shortcuts, and a widget that
// accepts it gets the key as ordinary input. Returning true for a key that matches one of the
// window's actions keeps the event from the page box. With Ctrl+Z, the zoom item therefore runs.
// Other keys pass on to the box as usual.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1 && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : actions())
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) return true;   // left unaccepted: the shortcut runs
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::Execute(kalvo::report::Report& report)
{
    // The report must be attached before exec(), because the page box is entered while the dialog
    // runs and NumEdit1Enter does nothing without a report.
    setReport(&report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    // The caller may destroy the report once this returns. The null pointer keeps NumEdit1Enter
    // and withPages from laying it out afterwards.
    setReport(nullptr);
}

void TF_Preview::FormShow()
{
    // Makes the next entry into the page box lay the report out again, so a window executed a
    // second time does not keep the earlier pages.
    Executed = false;
    // The viewer already starts at page width: the list only shows it, the zoom handler stays out.
    const QSignalBlocker quiet(AdrockComboBox1);
    // Index 0 must remain the page-width entry of zoomChoices for the list to agree with the
    // viewer.
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::NumEdit1Enter()
{
    // The box is entered again after each zoom choice or menu jump; Executed limits the layout to
    // one per showing. It is set last, so if the layout throws, the next entry tries again.
    if (Executed || !report_) return;
    ppViewer1->setDocument(kalvo::report::layoutReport(*report_));
    // Counts the layouts made for the viewer; those withPages makes for printing or saving are not
    // included.
    ++renderCount_;
    Executed = true;
}

void TF_Preview::NumEdit1Exit()
{
    // The value goes through the number format to a whole number, as typed; a number too large
    // for one is past the last page anyway.
    const QLocale format;
    bool whole = false;
    // With format 'f' and no decimals, 3 becomes "3" and then page 3. A value such as 5000000000
    // does not fit an int, so whole turns false and the last page is requested instead.
    const int page = format.toInt(format.toString(NumEdit1->value(), 'f', 0), &whole);
    ppViewer1->gotoPage(whole ? page : ppViewer1->pageCount());
    // A page past the last shows the last: the box must say so even when that page was already shown.
    if (ppViewer1->currentPage() > 0 && NumEdit1->value() != ppViewer1->currentPage()) ppViewer1PageChange();
}

// Turns keys pressed in the page box into scrolling and paging. The scroll bars clamp setValue to
// their range, so the steps need no bounds checks of their own.
void TF_Preview::NumEdit1KeyDown(const QKeyEvent& key)
{
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    const int increment = vertical->singleStep();
    const int bottom = vertical->maximum();   // the range less the visible height
    const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // Ctrl+Home and Ctrl+End change the page only when Shift, Alt and the mouse buttons are all
    // up. Ctrl+Shift+Home, for instance, just scrolls to the top of the current page.
    const bool ctrlAlone = held == Qt::ControlModifier && QApplication::mouseButtons() == Qt::NoButton;

    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: NumEdit1Exit(); break;
    case Qt::Key_Down: vertical->setValue(vertical->value() + increment); break;
    case Qt::Key_Up: vertical->setValue(vertical->value() - increment); break;
    case Qt::Key_Right: horizontal->setValue(horizontal->value() + horizontal->singleStep()); break;
    case Qt::Key_Left: horizontal->setValue(horizontal->value() - horizontal->singleStep()); break;
    case Qt::Key_PageDown:
        // Scrolls ten steps at a time and turns the page only from the very bottom: with a step of
        // 20, a press moves 200. The last stretch is clamped to the bottom, so turning takes one
        // more press. A page that fits the window has a maximum of 0 and turns at once.
        if (vertical->value() < bottom) {
            vertical->setValue(vertical->value() + 10 * increment);
        } else if (ppViewer1->currentPage() < ppViewer1->pageCount()) {
            // At the end of the last page there is nothing further: the page stays where it is.
            ppViewer1->nextPage();
            vertical->setValue(0);
        }
        break;
    case Qt::Key_PageUp:
        if (vertical->value() > 0) {
            vertical->setValue(vertical->value() - 10 * increment);
        } else if (ppViewer1->currentPage() > 1) {
            ppViewer1->priorPage();
            // Going back lands at the foot of the previous page, so reading continues upwards. The
            // maximum is read again because bottom was taken before the page changed.
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_Home:
        if (ctrlAlone) ppViewer1->firstPage();
        else vertical->setValue(0);
        break;
    case Qt::Key_End:
        if (ctrlAlone) ppViewer1->lastPage();
        else vertical->setValue(bottom);
        break;
    default: break;
    }
}

void TF_Preview::ppViewer1PageChange() { NumEdit1->setValue(ppViewer1->currentPage()); }

void TF_Preview::ppViewer1StatusChange() { L_Status->setText(ppViewer1->statusText()); }

// Closing the dialog ends the exec() in Execute, which then detaches the report.
void TF_Preview::B_SairClick() { close(); }

void TF_Preview::B_ImprimeClick()
{
    withPages([this](const kalvo::report::Document& pages) { kalvo::report::printDocument(pages, this); });
}

void TF_Preview::B_SalvaPdfClick()
{
    // A report titled "Vendas" suggests "Vendas.pdf"; without a report or a title, the window's
    // title is used.
    const QString suggested = (report_ && !report_->title.isEmpty() ? report_->title : windowTitle()) + QStringLiteral(".pdf");
    const QString chosen = pdfFileChooser ? pdfFileChooser(this) : askPdfFile(this, suggested);
    if (chosen.isEmpty()) return;
    withPages([&](const kalvo::report::Document& pages) { kalvo::report::writePdf(pages, pdfPathWithSuffix(chosen)); });
}

void TF_Preview::withPages(const std::function<void(const kalvo::report::Document&)>& work) const
{
    // The pages on screen come first, so what is printed or saved is what the user sees. A fresh
    // layout is a temporary that lives only until work returns, so work must not keep a reference
    // to it.
    if (const kalvo::report::Document* shown = document()) {
        work(*shown);
    } else if (report_) {
        work(kalvo::report::layoutReport(*report_));
    }
}

void TF_Preview::AdrockComboBox1Change()
{
    const QString chosen = AdrockComboBox1->currentText();
    for (const ZoomChoice& choice : zoomChoices) {
        // The entry is found by its translated text and the first match wins: "50%" leads to
        // setZoomPercentage(50), "Página Inteira" to setZoomSetting(WholePage). Two entries must
        // therefore never translate to the same text unless they mean the same zoom.
        if (tr(choice.text) != chosen) continue;
        if (choice.setting == PageViewer::ZoomSetting::Percentage) ppViewer1->setZoomPercentage(choice.percent);
        else ppViewer1->setZoomSetting(choice.setting);
        break;
    }
    // Scrolling keys are handled only in the page box, so the focus goes back there after each
    // choice.
    NumEdit1->setFocus();
}

// These four only move the viewer; the number in the box follows through pageChanged.
void TF_Preview::SpeedButton3Click() { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click() { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click() { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click() { ppViewer1->lastPage(); }

} // namespace kalvo::framework
