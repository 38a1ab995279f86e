/*
 * Turns the columns of a grid into a printed list, giving a column a title in the header band and
 * a field text at the same left edge in the detail band. CriaRelatorio first hands the grid's rows
 * to QuickRep, since the later steps look fields up there; addColumns then walks the grid model
 * and AdicionaColuna places one column at a time. The next free position is read back from the
 * header band, so no running offset is kept and the order of the calls is the order on paper.
 */
#include "tf_listagem5.h"
#include "data/dataset.h"
#include "data/field.h"
#include "report/units.h"
#include "ui/data_grid.h"
#include "ui/editable_grid.h"
#include <QHeaderView>

namespace kalvo::framework {

using kalvo::data::FieldKind;
using kalvo::report::Element;
using kalvo::report::pxToMm;
using kalvo::report::reportFont;

namespace {

// A right edge exactly on the band's edge still fits.
constexpr double kEdgeToleranceMm = 1e-6;
constexpr double kFooterTextTopPx = 4;
constexpr double kTitleTopPx = 3;
constexpr double kFieldTopPx = 1;
constexpr double kFirstColumnLeftPx = 1;
constexpr double kColumnGapPx = 10;

} // namespace

Qt::Alignment dataGridAlignment(FieldKind kind)
{
    return kind == FieldKind::Integer || kind == FieldKind::Float ? Qt::AlignRight : Qt::AlignLeft;
}

Qt::Alignment editableGridAlignment(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::Float:
    case FieldKind::Text:
    case FieldKind::DateTime:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// The two band members are references to QuickRep's own bands, so a change through either name is
// a change to the same band. The base constructor has to run first, because it provides QuickRep
// and the texts and shapes adjusted below.
TF_Listagem5::TF_Listagem5(QObject* parent)
    : TF_Relatorio_Default5(parent), ColumnHeaderBand1(QuickRep.columnHeader), DetailBand1(QuickRep.detail)
{
    setObjectName(QStringLiteral("TF_Listagem5"));
    QRBand2.height = pxToMm(66);
    QRLabel1->box.moveTop(pxToMm(40));
    QRImage1->box.setHeight(pxToMm(61));
    QRShape2->visible = false;

    // The footer draws its own frame line instead of the shape.
    ShapeRodape->visible = false;
    QRBand4.frameTop = true;
    for (Element* text : {QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2}) text->box.moveTop(pxToMm(kFooterTextTopPx));

    ColumnHeaderBand1.name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1.height = pxToMm(20);
    ColumnHeaderBand1.background = QColor(0xC0, 0xC0, 0xC0);   // silver
    DetailBand1.name = QStringLiteral("DetailBand1");
    DetailBand1.height = pxToMm(17);
    DetailBand1.background = Qt::white;
}

bool TF_Listagem5::takeDataset(kalvo::data::Dataset* dataset)
{
    // Set before the null test, so a grid without a dataset also clears one left from an earlier
    // call.
    QuickRep.dataset = dataset;
    // Without rows there are no columns either: title, logo and footer only.
    ColumnHeaderBand1.enabled = DetailBand1.enabled = dataset != nullptr;
    return dataset != nullptr;
}

void TF_Listagem5::CriaRelatorio(kalvo::ui::DataGrid& Grid)
{
    if (!takeDataset(Grid.dataset())) return;
    // Every column, hidden ones too.
    addColumns(Grid.gridModel(), Grid, false, dataGridAlignment);
}

void TF_Listagem5::CriaRelatorio(kalvo::ui::EditableGrid& cxGrid, GridView view)
{
    if (!takeDataset(cxGrid.dataset())) return;
    addColumns(cxGrid.gridModel(), *cxGrid.view(), view == GridView::Banded, editableGridAlignment);
}

void TF_Listagem5::addColumns(const kalvo::ui::DatasetModel& model, const QTableView& view, bool visibleOnly,
                              Qt::Alignment (*alignment)(FieldKind))
{
    for (int c = 0; c < model.columnCount(); ++c) {
        const kalvo::ui::GridColumn& column = model.column(c);
        if (visibleOnly && !column.visible) continue;
        // A column sized by the grid itself has its width in the view only, and a hidden one not even there.
        int width = column.width > 0 ? column.width : view.columnWidth(c);
        // QTableView reports 0 for a hidden column. Without this fallback such a column would
        // print with no width and the next one would start just a gap further on.
        if (width <= 0) width = view.horizontalHeader()->defaultSectionSize();
        // The result is ignored on purpose of the loop: after a column that did not fit, the
        // remaining ones are still tried.
        AdicionaColuna(column.fieldName, model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), width,
                       alignment(fieldKind(column.fieldName)));
    }
}

bool TF_Listagem5::AdicionaColuna(const QString& fieldName, const QString& caption, int widthPx, Qt::Alignment alignment)
{
    // In design pixels: the first column starts at 1; if it is 100 wide it ends at 101, and the
    // next one starts at 111.
    const double left = ColumnHeaderBand1.elements().empty()
                            ? pxToMm(kFirstColumnLeftPx)
                            : ColumnHeaderBand1.rightmostEdge() + pxToMm(kColumnGapPx);
    const double width = pxToMm(widthPx);
    Element& title = ColumnHeaderBand1.add(Element::label(QStringLiteral("QRLabel_") + fieldName,
                                                          QRectF(left, pxToMm(kTitleTopPx), width, 0), caption,
                                                          reportFont(QStringLiteral("Arial"), 10, true), alignment));
    // A grid column whose field the rows lack shows empty cells; so does its printed column.
    const QRectF textBox(left, pxToMm(kFieldTopPx), width, 0);
    const QString textName = QStringLiteral("QRDBText_") + fieldName;
    const QFont textFont = reportFont(QStringLiteral("Arial"), 10);
    // A field can only be called missing while the dataset is active. With a closed dataset, or
    // none, the data text is created by name all the same.
    const bool fieldMissing = QuickRep.dataset && QuickRep.dataset->isActive() && !QuickRep.dataset->findField(fieldName);
    Element& text = DetailBand1.add(fieldMissing ? Element::label(textName, textBox, {}, textFont, alignment)
                                                 : Element::dataText(textName, textBox, fieldName, textFont, alignment));
    // Measures again at each call, so the second test below sees the width after the page has
    // turned. It refers to the text element and must not be called once that is removed.
    const auto beyondBand = [&] { return text.right() > bandWidth() + kEdgeToleranceMm; };
    // The page never turns back: it stays landscape even if the column that caused the turn is
    // then left out.
    if (beyondBand() && QuickRep.orientation() == QPageLayout::Portrait) turnToLandscape();
    if (beyondBand()) {
        // The title has to go together with the text. The next column starts from the header
        // band's right edge, so a title left behind would push later columns further out.
        ColumnHeaderBand1.remove(&title);
        DetailBand1.remove(&text);
        return false;
    }
    return true;
}

void TF_Listagem5::turnToLandscape()
{
    QuickRep.setOrientation(QPageLayout::Landscape);
    // The shift is relative, so a second call would move the texts again; the portrait test in
    // AdicionaColuna prevents that. QRLabel4 stays where it is.
    for (Element* text : {QRLabel5, QRSysData1, QRLabel6, QRSysData2}) text->box.translate(pxToMm(kLandscapeShiftPx), 0);
    alignToBands();
}

FieldKind TF_Listagem5::fieldKind(const QString& fieldName) const
{
    // Unknown, for no dataset or no such field, gives left alignment in both alignment functions.
    const kalvo::data::Field* field = QuickRep.dataset ? QuickRep.dataset->findField(fieldName) : nullptr;
    return field ? field->kind() : FieldKind::Unknown;
}

} // namespace kalvo::framework
