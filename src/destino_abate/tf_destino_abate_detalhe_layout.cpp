/*
 * Builds the controls of the record window and keeps their texts fitting when the language
 * changes. buildLayout makes the toolbar buttons, the header panel and the tree of tabs first,
 * then passes tables of control descriptions to screen.build, page by page, all bound to
 * listSource; buildDesossaPage does the same for the fullest page. The names in those tables are
 * the link to everything that follows, since screen finds a finished control by its name. Tab
 * titles start blank and are filled by retranslate. A language change sets the window's own texts
 * at once and refits the check boxes afterwards, from the event queue.
 */
#include "tf_destino_abate_detalhe.h"
#include "ui/db_check_box.h"
#include "ui/db_edit.h"
#include "ui/font_scale.h"
#include "ui/speed_button.h"
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// Where every control of the record window sits. Geometry is absolute, as the users know the
// window: the header across the top, the settings tabs below it. A frame whose settings depend on
// a check box carries that box on its top edge, as a sibling, so disabling the frame never
// disables the box that governs it.

using kalvo::ui::ControlKind;
using kalvo::ui::scaled;

namespace {

// Unscaled, as are the rectangles below. The widest and tallest content is the deboning page,
// whose right frame ends at x 446 + 470 = 916 and y 2 + 534 = 536; the rest of the 940 by 720 has
// to hold the margins, the tab bars, the toolbar and the header, so a larger page needs a larger
// window.
constexpr QSize kWindowSize{940, 720};
// Marks the check boxes that head a frame from its top edge.
constexpr const char* kFrameEdge = "kalvoFrameEdge";

// The page enters with a blank title, because retranslate gives the titles both at first and after
// a language change. Adding it to the tab widget also hands over its ownership, so the returned
// pointer is only for reaching the page.
QWidget* addPage(QTabWidget* tabs, const char* name)
{
    auto* page = new QWidget(tabs);
    page->setObjectName(QString::fromLatin1(name));
    tabs->addTab(page, QString());
    return page;
}

// The tab is looked up by its page and not by a fixed position, so moving or inserting an addPage
// call does not shift the titles. A page that is not in this tab widget gives index -1, for which
// Qt changes nothing and reports nothing.
void setTabText(QTabWidget* tabs, QWidget* page, const QString& text)
{
    tabs->setTabText(tabs->indexOf(page), text);
}

// Puts a second level of tabs on a page. A layout makes them fill it, unlike the controls with
// absolute positions, so the page must have no other layout: Qt refuses a second one on the same
// widget.
QTabWidget* addTabs(QWidget* page, const char* name)
{
    auto* tabs = new QTabWidget(page);
    tabs->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs);
    return tabs;
}

} // namespace

// The order matters: pages must exist before screen.build can fill them, and the heading check
// boxes are adjusted last, when the tables have created them all. The pages tbProcedencia,
// TabPaises, tabChile and TabPontoControleSiglas are only created here and receive no controls in
// this method.
void TF_DestinoAbateDetalhe::buildLayout(kalvo::data::DataSource* listSource)
{
    // Controls at absolute positions would not follow a resize, so the window has one size,
    // scaled.
    setFixedSize(scaled(kWindowSize));

    // The caption and the hint are set again by retranslate. A text changed here must be changed
    // there as well, or the button shows the old one after the first retranslation.
    b_log = Panel_ToolBar->addButton(QStringLiteral("b_log"), tr("&Log Ponto Controle"), tr("Log Ponto Controle 1"),
                                     kalvo::ui::themedIcon(QStringLiteral("document-open-recent"),
                                                           QStyle::SP_FileDialogDetailedView));
    // The width is fixed, so a longer caption in another language does not widen the button.
    b_log->setFixedWidth(scaled(140));
    B_Historico = Panel_ToolBar->addButton(QStringLiteral("B_Historico"), tr("&Histórico"), tr("Histórico de Alterações"),
                                           kalvo::ui::themedIcon(QStringLiteral("view-history"), QStyle::SP_FileDialogInfoView));

    Panel2 = new QWidget(clientArea());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The lowest row of the header, its check boxes at y 52 with height 18, ends at 70, which
    // leaves 8 below it. Another row would need a taller panel.
    Panel2->setFixedHeight(scaled(78));
    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(Panel2);
    // The stretch of 1 gives the tabs all the height that the fixed header panel leaves.
    layout->addWidget(PageControl1, 1);

    // The order of these calls is the order of the tabs on the screen, and the first page added to
    // a QTabWidget becomes its current one, so the window starts on TabSheet1.
    TabSheet1 = addPage(PageControl1, "TabSheet1");
    TabSheet2 = addPage(PageControl1, "TabSheet2");
    tbProcedencia = addPage(PageControl1, "tbProcedencia");
    tbPontoControle = addPage(PageControl1, "tbPontoControle");
    TabPaises = addPage(PageControl1, "TabPaises");
    tbContraMarca = addPage(PageControl1, "tbContraMarca");
    // TabSheet1 and tbPontoControle hold nothing but an inner tab widget; their controls belong on
    // the inner pages.
    PageControl2 = addTabs(TabSheet1, "PageControl2");
    tabGeral = addPage(PageControl2, "tabGeral");
    tabChile = addPage(PageControl2, "tabChile");
    PageControl3 = addTabs(tbPontoControle, "PageControl3");
    TabPontoControleSiglas = addPage(PageControl3, "TabPontoControleSiglas");
    tbPontoControle1Etiqueta = addPage(PageControl3, "tbPontoControle1Etiqueta");

    // In these tables .name is the key for finding the control later, .field the dataset field it
    // is bound to, and .at its rectangle inside its parent, which is the page unless .parent names
    // a frame. QT_TR_NOOP only marks a text for the translators, so the table keeps the source
    // text. A choice pairs such a caption with a code that is not translated, for example
    // "Destino" with "D".
    screen.build(*Panel2, listSource, {
        {.name = "DBEdit1", .kind = ControlKind::Edit, .field = "SIGLA", .caption = QT_TR_NOOP("Sigla"),
         .at = QRect(8, 18, 100, 21)},
        {.name = "DBEdit2", .kind = ControlKind::Edit, .field = "DESCRICAO", .caption = QT_TR_NOOP("Descrição"),
         .at = QRect(116, 18, 300, 21)},
        {.name = "DBEdit6", .kind = ControlKind::Edit, .field = "CLASSIFICACAO_RASTREABILIDADE",
         .caption = QT_TR_NOOP("Classificação"), .at = QRect(424, 18, 90, 21), .upperCase = true},
        {.name = "DBEdit11", .kind = ControlKind::Edit, .field = "PRIORIDADE", .caption = QT_TR_NOOP("Prioridade"),
         .at = QRect(522, 18, 70, 21), .upperCase = true},
        {.name = "rgTipoDestino", .kind = ControlKind::RadioGroup, .field = "TIPO_DESTINO",
         .caption = QT_TR_NOOP("Tipo"), .at = QRect(608, 0, 270, 44),
         .choices = {{QT_TR_NOOP("Destino"), "D"}, {QT_TR_NOOP("Procedência"), "P"}}, .columns = 2},
        {.name = "dbCbMercadoInterno", .kind = ControlKind::CheckBox, .field = "MERCADO_INTERNO",
         .caption = QT_TR_NOOP("Mercado Interno"), .at = QRect(8, 52, 130, 18)},
        {.name = "DBCheckBox13", .kind = ControlKind::CheckBox, .field = "RASTREADO",
         .caption = QT_TR_NOOP("Rastreado"), .at = QRect(146, 52, 100, 18)},
        {.name = "DBCheckBox12", .kind = ControlKind::CheckBox, .field = "ATIVO", .caption = QT_TR_NOOP("Ativo"),
         .at = QRect(254, 52, 80, 18)},
    });

    // The frame gbUtilizaCronologia starts at y 46 and its heading box DBCheckBox2 spans y 38 to
    // 56, so the frame's top line runs through the middle of the box. The box has no .parent and
    // stays on the page, while cxDBRadioGroup1 names the frame as its parent and is disabled along
    // with it. The other framed groups repeat this pattern: the heading box starts 8 above the
    // frame and 8 to the right of its left side.
    screen.build(*tabGeral, listSource, {
        {.name = "DBCheckBox1", .kind = ControlKind::CheckBox, .field = "CLASSIFICA_BRINCO_DIF_DIA",
         .caption = QT_TR_NOOP("Classificar Animal quando Brinco diferente de D.I.A."), .at = QRect(12, 12, 500, 18)},
        {.name = "gbUtilizaCronologia", .kind = ControlKind::Frame, .at = QRect(12, 46, 330, 70)},
        {.name = "DBCheckBox2", .kind = ControlKind::CheckBox, .field = "UTILIZA_CRONOLOGIA",
         .caption = QT_TR_NOOP("Utiliza Cronologia"), .at = QRect(20, 38, 130, 18)},
        {.name = "cxDBRadioGroup1", .kind = ControlKind::FlatRadioGroup, .field = "FORMA_CLASSIFICACAO_CRONOLOGIA",
         .caption = QT_TR_NOOP("Forma Classificação"), .parent = "gbUtilizaCronologia", .at = QRect(10, 18, 310, 44),
         .choices = {{QT_TR_NOOP("GTA"), "G"}, {QT_TR_NOOP("DIA"), "D"}}, .columns = 2},
        {.name = "DBCheckBox9", .kind = ControlKind::CheckBox, .field = "VALIDAR_SEXO_CARCACA_QUARTEIO",
         .caption = QT_TR_NOOP("Validar Sexo das Carcaças na Entrada do Quarteio"), .at = QRect(12, 130, 500, 18)},
        {.name = "DBCheckBox11", .kind = ControlKind::CheckBox, .field = "EXIGE_CONFERENCIA_ASSINATURA",
         .caption = QT_TR_NOOP("Exige Conferência de Assinatura na Documentação Apresentada no Recebimento dos Animais"),
         .at = QRect(12, 156, 700, 18)},
        {.name = "ckbRebaixarProcedenciaLoteAutomaticamente", .kind = ControlKind::CheckBox,
         .field = "REBAIXA_PROCEDENCIA_LOTE_AUT", .caption = QT_TR_NOOP("Rebaixar Procedência do Lote Automaticamente"),
         .at = QRect(32, 180, 500, 18)},
    });

    // Has to come before the loop at the end: five of the eight boxes named there are created by
    // this call.
    buildDesossaPage(listSource);

    // A CodeEdit entry describes several controls at once: the edit, its caption, the button
    // BEtqCouro and the text DBText17, which shows DESCRICAO_LAYOUT. DBEditLayoutEtqExit fills
    // that field when the code is left. This is the one code edit in the tables with .f3 set to
    // false. The port list is editable, so a port that is not among the nine can be typed.
    screen.build(*tbPontoControle1Etiqueta, listSource, {
        {.name = "GbRastreabilidade", .kind = ControlKind::Frame, .at = QRect(12, 22, 560, 100)},
        {.name = "DBCheckBoxEtiqueta", .kind = ControlKind::CheckBox, .field = "IMPRIMIR_ETIQUETA_P1",
         .caption = QT_TR_NOOP("Imprimir Etiqueta Auxiliar ao Identificar o Animal"), .at = QRect(20, 14, 330, 18)},
        {.name = "DBEditLayoutEtq", .kind = ControlKind::CodeEdit, .field = "ID_LAYOUT_ETIQUETA",
         .caption = QT_TR_NOOP("Layout"), .parent = "GbRastreabilidade", .at = QRect(60, 26, 60, 21),
         .captionAt = QPoint(10, 29), .button = "BEtqCouro", .f3 = false, .description = "DBText17",
         .descriptionField = "DESCRICAO_LAYOUT", .descriptionAt = QRect(150, 29, 400, 16)},
        {.name = "DBComboBox2", .kind = ControlKind::ComboBox, .field = "PORTA_IMPRESSAO_PONTO1",
         .caption = QT_TR_NOOP("Porta"), .parent = "GbRastreabilidade", .at = QRect(60, 60, 120, 22),
         .captionAt = QPoint(10, 63),
         .choices = {{"PRN"}, {"TSPRN"}, {"LPT1"}, {"LPT2"}, {"LPT3"}, {"COM1"}, {"COM2"}, {"COM3"}, {"COM4"}},
         .editable = true},
    });

    // The edits stand far enough right for their captions in the three languages.
    screen.build(*tbContraMarca, listSource, {
        {.name = "grpContraMarca", .kind = ControlKind::Frame, .at = QRect(12, 22, 400, 92)},
        {.name = "chkContraMarca", .kind = ControlKind::CheckBox, .field = "EXIGE_CONTROLE_CONTRA_MARCA",
         .caption = QT_TR_NOOP("Exige o Controle de Contra Marca"), .at = QRect(20, 14, 230, 18)},
        {.name = "edtVolumeMaximoContraMarca", .kind = ControlKind::Edit, .field = "VOLUME_MAXIMO_CONTRA_MARCA",
         .caption = QT_TR_NOOP("Volume Máximo"), .parent = "grpContraMarca", .at = QRect(130, 26, 90, 21),
         .captionAt = QPoint(10, 29)},
        {.name = "lblCaixasContraMarca", .kind = ControlKind::Text, .caption = QT_TR_NOOP("Caixas"),
         .parent = "grpContraMarca", .at = QRect(226, 29, 60, 16)},
        {.name = "edtPesoMaximoContraMarca", .kind = ControlKind::Edit, .field = "PESO_MAXIMO_CONTRA_MARCA",
         .caption = QT_TR_NOOP("Peso Máximo"), .parent = "grpContraMarca", .at = QRect(130, 56, 90, 21),
         .captionAt = QPoint(10, 59)},
        {.name = "lblKgContraMarca", .kind = ControlKind::Text, .caption = QT_TR_NOOP("Kg"),
         .parent = "grpContraMarca", .at = QRect(226, 59, 60, 16)},
    });

    // Each name must be that of a check box created by the tables above. A new framed group needs
    // its heading box in this list; otherwise the box keeps the width from its table, gets no
    // background of its own, and is later fitted like an ordinary check box.
    for (const char* heading : {"DBCheckBox2", "DBCheckBox8", "chkControleSeparacao", "chkUtilizaColetaLote",
                                "ckbGerarProducaoBloqueada", "ckCronologia", "DBCheckBoxEtiqueta", "chkContraMarca"})
        putOnFrameEdge(screen.checkBox(QString::fromLatin1(heading)));
}

// Fills TabSheet2 with two tables side by side: the left frames span x 8 to 438, GroupBox1 spans
// 446 to 916. The left frames are stacked with 14 between them, room for the next heading box,
// which rises 8 above its frame: GroupBox2 ends at 60 + 92 = 152 and GroupBox3 starts at 166, ends
// at 302, and GroupBox4 starts at 316. The last one ends at 404 + 132 = 536, level with GroupBox1.
// A changed height therefore moves every frame below it, together with its heading box.
void TF_DestinoAbateDetalhe::buildDesossaPage(kalvo::data::DataSource* listSource)
{
    // Left: the model, the pH bands, the lot rules and the blocked production.
    screen.build(*TabSheet2, listSource, {
        {.name = "cxDBRadioGroup2", .kind = ControlKind::FlatRadioGroup, .field = "MODELO_RASTREABILIDADE",
         .caption = QT_TR_NOOP("Modelo de Rastreabilidade"), .at = QRect(8, 2, 430, 44),
         .choices = {{QT_TR_NOOP("SISBOV"), "S"}, {QT_TR_NOOP("Modelo \"B\""), "B"}, {QT_TR_NOOP("Nenhum"), "N"}},
         .columns = 3},

        {.name = "GroupBox2", .kind = ControlKind::Frame, .at = QRect(8, 60, 430, 92)},
        {.name = "DBCheckBox8", .kind = ControlKind::CheckBox, .field = "DESCLASSIFICA_PH",
         .caption = QT_TR_NOOP("Desclassifica pH"), .at = QRect(16, 52, 120, 18)},
        {.name = "lblFaixasAceitas", .kind = ControlKind::Text, .caption = QT_TR_NOOP("Faixas Aceitas"),
         .parent = "GroupBox2", .at = QRect(10, 18, 120, 16)},
        {.name = "lblCamaraMaturada", .kind = ControlKind::Text, .caption = QT_TR_NOOP("Câmara Maturada"),
         .parent = "GroupBox2", .at = QRect(10, 40, 180, 16)},
        {.name = "DBEdit5", .kind = ControlKind::Edit, .field = "MINIMO_PH_MATURADO", .caption = QT_TR_NOOP(">="),
         .parent = "GroupBox2", .at = QRect(32, 60, 64, 21), .captionAt = QPoint(10, 63)},
        {.name = "DBEdit7", .kind = ControlKind::Edit, .field = "LIMITE_PH_MATURADO", .caption = QT_TR_NOOP("<="),
         .parent = "GroupBox2", .at = QRect(126, 60, 64, 21), .captionAt = QPoint(104, 63)},
        {.name = "lblCamaraSemMaturacao", .kind = ControlKind::Text, .caption = QT_TR_NOOP("Câmara Sem Maturação"),
         .parent = "GroupBox2", .at = QRect(222, 40, 180, 16)},
        {.name = "DBEdit9", .kind = ControlKind::Edit, .field = "MINIMO_PH", .caption = QT_TR_NOOP(">="),
         .parent = "GroupBox2", .at = QRect(244, 60, 64, 21), .captionAt = QPoint(222, 63)},
        {.name = "DBEdit8", .kind = ControlKind::Edit, .field = "LIMITE_PH", .caption = QT_TR_NOOP("<="),
         .parent = "GroupBox2", .at = QRect(338, 60, 64, 21), .captionAt = QPoint(316, 63)},

        {.name = "GroupBox3", .kind = ControlKind::Frame, .at = QRect(8, 166, 430, 136)},
        {.name = "chkControleSeparacao", .kind = ControlKind::CheckBox, .field = "UTILIZA_SEPARACAO_LOTE",
         .caption = QT_TR_NOOP("Utiliza Controle de Separação por Lote"), .at = QRect(16, 158, 250, 18)},
        {.name = "edtQtdeMaximaLote", .kind = ControlKind::Edit, .field = "QTDE_MAXIMA_KG_LOTE",
         .caption = QT_TR_NOOP("Qtde Máxima por Lote"), .parent = "GroupBox3", .at = QRect(156, 20, 90, 21),
         .captionAt = QPoint(10, 23)},
        {.name = "lblKgLote", .kind = ControlKind::Text, .caption = QT_TR_NOOP("KG"), .parent = "GroupBox3",
         .at = QRect(252, 23, 30, 16)},
        {.name = "chkConformeProgramadoOP", .kind = ControlKind::CheckBox, .field = "CONTROLE_LOTE_POR_OP",
         .caption = QT_TR_NOOP("Conforme Programado por O.P"), .parent = "GroupBox3", .at = QRect(10, 50, 240, 18)},
        {.name = "edtFormatacao", .kind = ControlKind::Edit, .field = "FORMATACAO_LOTE",
         .caption = QT_TR_NOOP("Formatação Lote"), .parent = "GroupBox3", .at = QRect(156, 76, 140, 21),
         .captionAt = QPoint(10, 79)},
        {.name = "edtTempoParada", .kind = ControlKind::MaskEdit, .field = "DESC_TEMPO_PARADA_LOTE",
         .caption = QT_TR_NOOP("Tempo Parada"), .parent = "GroupBox3", .at = QRect(156, 104, 60, 21),
         .captionAt = QPoint(10, 107), .mask = "!90:00;1;_"},
        {.name = "lblMinTempoParada", .kind = ControlKind::Text, .caption = QT_TR_NOOP("Min"), .parent = "GroupBox3",
         .at = QRect(222, 107, 30, 16)},

        {.name = "GroupBox4", .kind = ControlKind::Frame, .at = QRect(8, 316, 430, 74)},
        {.name = "chkUtilizaColetaLote", .kind = ControlKind::CheckBox, .field = "UTILIZA_COLETA_LOTE",
         .caption = QT_TR_NOOP("Realiza Coleta Amostra"), .at = QRect(16, 308, 160, 18)},
        {.name = "chkColeta1Lote", .kind = ControlKind::CheckBox, .field = "COLETA_PRIMEIRA_CAIXA_LOTE",
         .caption = QT_TR_NOOP("1º Caixa do Lote"), .parent = "GroupBox4", .at = QRect(10, 20, 130, 18)},
        {.name = "chkColetaAleatoria", .kind = ControlKind::CheckBox, .field = "COLETA_ALEATORIA_CAIXA_LOTE",
         .caption = QT_TR_NOOP("Caixas Aleatórias"), .parent = "GroupBox4", .at = QRect(10, 46, 130, 18)},
        {.name = "edtCaixasAleatorias", .kind = ControlKind::Edit, .field = "QTDE_CAIXA_COLETA_LOTE",
         .parent = "GroupBox4", .at = QRect(142, 44, 50, 21)},
        {.name = "lblCaixasAleatorias", .kind = ControlKind::Text, .caption = QT_TR_NOOP("Caixas"),
         .parent = "GroupBox4", .at = QRect(198, 47, 50, 16)},
        {.name = "chkColetaUltima", .kind = ControlKind::CheckBox, .field = "COLETA_ULTIMA_CAIXA_LOTE",
         .caption = QT_TR_NOOP("Última Caixa do Lote"), .parent = "GroupBox4", .at = QRect(262, 20, 160, 18)},

        {.name = "gbGerarProducaoBloqueada", .kind = ControlKind::Frame, .at = QRect(8, 404, 430, 132)},
        {.name = "ckbGerarProducaoBloqueada", .kind = ControlKind::CheckBox, .field = "GERAR_PRODUCAO_BLOQUEADA",
         .caption = QT_TR_NOOP("Gerar Produção Bloqueada"), .at = QRect(16, 396, 170, 18)},
        {.name = "edtSetorResponsavel", .kind = ControlKind::CodeEdit, .field = "CODIGO_SETOR_INDUSTRIA",
         .caption = QT_TR_NOOP("Setor Responsável"), .parent = "gbGerarProducaoBloqueada",
         .at = QRect(130, 20, 60, 21), .captionAt = QPoint(10, 23), .button = "btnSetorResponsavel",
         .description = "txtSetorResponsavel", .descriptionField = "DESCRICAO_SETOR_INDUSTRIA",
         .descriptionAt = QRect(220, 23, 202, 16)},
        {.name = "edtMotivoBloqueio", .kind = ControlKind::CodeEdit, .field = "CODIGO_MOTIVO_BLOQUEIO",
         .caption = QT_TR_NOOP("Motivo"), .parent = "gbGerarProducaoBloqueada", .at = QRect(130, 48, 60, 21),
         .captionAt = QPoint(10, 51), .button = "btnMotivoBloqueio", .description = "txtMotivoBloqueio",
         .descriptionField = "DESCRICAO_MOTIVO_BLOQUEIO", .descriptionAt = QRect(220, 51, 202, 16)},
        {.name = "edtObservacaoBloqueio", .kind = ControlKind::Memo, .field = "OBSERVACAO_BLOQUEIO",
         .caption = QT_TR_NOOP("Observação"), .parent = "gbGerarProducaoBloqueada", .at = QRect(130, 76, 290, 48),
         .captionAt = QPoint(10, 79)},
    });

    // Right: what the deboning demands ("Exigências"), with the chronology range inside.
    screen.build(*TabSheet2, listSource, {
        {.name = "GroupBox1", .kind = ControlKind::Frame, .caption = QT_TR_NOOP("Exigências"),
         .at = QRect(446, 2, 470, 534)},
        {.name = "DBCheckBox3", .kind = ControlKind::CheckBox, .field = "DATA_ABATE",
         .caption = QT_TR_NOOP("Data de Abate"), .parent = "GroupBox1", .at = QRect(10, 22, 130, 18)},
        {.name = "DBCheckBox4", .kind = ControlKind::CheckBox, .field = "PH", .caption = QT_TR_NOOP("PH"),
         .parent = "GroupBox1", .at = QRect(150, 22, 80, 18)},
        {.name = "DBCheckBox5", .kind = ControlKind::CheckBox, .field = "CLASSIFICADO_ABATE",
         .caption = QT_TR_NOOP("Classificado Abate"), .parent = "GroupBox1", .at = QRect(240, 22, 170, 18)},
        {.name = "DBCheckBox7", .kind = ControlKind::CheckBox, .field = "TEMPO_MATURACAO",
         .caption = QT_TR_NOOP("Tempo de Maturação da Carcaça"), .parent = "GroupBox1", .at = QRect(10, 48, 236, 18)},
        {.name = "DBEdit3", .kind = ControlKind::Edit, .field = "QUANTIDADE_TEMPO", .caption = QT_TR_NOOP("Horas"),
         .parent = "GroupBox1", .at = QRect(250, 46, 56, 21), .captionAt = QPoint(312, 49), .captionName = "Label4"},
        {.name = "DBCheckBox6", .kind = ControlKind::CheckBox, .field = "IMPRIME_ETIQUETA",
         .caption = QT_TR_NOOP("Imprime Etiqueta na Desossa"), .parent = "GroupBox1", .at = QRect(10, 76, 236, 18)},
        {.name = "DBEdit4", .kind = ControlKind::CodeEdit, .field = "LAYOUT_ETIQUETA", .caption = QT_TR_NOOP("Layout"),
         .parent = "GroupBox1", .at = QRect(294, 74, 56, 21), .captionAt = QPoint(250, 77), .captionName = "Label5",
         .button = "b_Layout"},
        {.name = "ckControlePecaRstDs", .kind = ControlKind::CheckBox, .field = "UTILIZA_CONTROLE_PECA",
         .caption = QT_TR_NOOP("Controle de Peças Produzidas em Relação a Entrada de Matéria Prima"),
         .parent = "GroupBox1", .at = QRect(10, 104, 454, 18)},
        {.name = "ckDataProducaoDataAbate", .kind = ControlKind::CheckBox, .field = "DATA_PRODUCAO_DATA_ABATE",
         .caption = QT_TR_NOOP("Data Produção igual Data Abate"), .parent = "GroupBox1", .at = QRect(10, 130, 300, 18)},
        {.name = "DBCheckBox10", .kind = ControlKind::CheckBox, .field = "LOTE_ABATE_TESTEIRA",
         .caption = QT_TR_NOOP("Imprimir Lote Abate na Etiqueta Testeira"), .parent = "GroupBox1",
         .at = QRect(10, 156, 300, 18)},
        {.name = "chkConferenciaEtiquetaInterna", .kind = ControlKind::CheckBox, .field = "EXIGE_ETIQUETA_INTERNA",
         .caption = QT_TR_NOOP("Exige Conferência de Etiqueta Interna na Embalagem Secundária"),
         .parent = "GroupBox1", .at = QRect(10, 182, 454, 18)},

        {.name = "gbExigeCronologia", .kind = ControlKind::Frame, .parent = "GroupBox1",
         .at = QRect(10, 220, 450, 112)},
        {.name = "ckCronologia", .kind = ControlKind::CheckBox, .field = "EXIGENCIA_CRONOLOGIA",
         .caption = QT_TR_NOOP("Cronologia (meses)"), .parent = "GroupBox1", .at = QRect(18, 212, 140, 18)},
        {.name = "dbInicioFaixaCrono", .kind = ControlKind::Edit, .field = "MES_MININO_CRONOLOGIA",
         .caption = QT_TR_NOOP("Início Faixa"), .parent = "gbExigeCronologia", .at = QRect(90, 22, 50, 21),
         .captionAt = QPoint(10, 25)},
        {.name = "dbFimFaixaCrono", .kind = ControlKind::Edit, .field = "MES_MAXIMO_CRONOLOGIA",
         .caption = QT_TR_NOOP("Fim Faixa"), .parent = "gbExigeCronologia", .at = QRect(236, 22, 50, 21),
         .captionAt = QPoint(166, 25)},
        {.name = "edtMotivoCronologia", .kind = ControlKind::CodeEdit, .field = "MOTIVO_DESCLASS_CRONOLOGIA",
         .caption = QT_TR_NOOP("Motivo Desclassificação"), .parent = "gbExigeCronologia",
         .at = QRect(10, 74, 60, 21), .button = "btnMotivo", .description = "txtMotivo",
         .descriptionField = "DESCRICAO_MOTIVO", .descriptionAt = QRect(100, 77, 340, 16)},

        {.name = "DBEdit10", .kind = ControlKind::Edit, .field = "TEXTO_ADICIONAL",
         .caption = QT_TR_NOOP("Texto Adicional Etiqueta"), .parent = "GroupBox1", .at = QRect(10, 364, 450, 21)},
    });

    // The tables have no entry for a font, so this heading is changed after it is built. Starting
    // from its own font keeps the family and the size.
    QLabel* title = screen.text(QStringLiteral("lblFaixasAceitas"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Hidden at creation; the maturation and label rules show them.
    screen.edit(QStringLiteral("DBEdit3"))->hide();
    // The caption is a separate control beside the edit and would stay on the page alone if only
    // the edit were hidden. Code that shows the edit again must show its caption too.
    screen.captionOf(QStringLiteral("DBEdit3"))->hide();
    screen.edit(QStringLiteral("DBEdit4"))->hide();
    screen.captionOf(QStringLiteral("DBEdit4"))->hide();
    // DBEdit4 has three parts to hide and show together: the edit, its caption and this lookup
    // button.
    screen.button(QStringLiteral("b_Layout"))->hide();
}

// Turns an ordinary check box into the heading of the frame it overlaps. The position from the
// table stays; only the size, the background and the stacking order change.
void TF_DestinoAbateDetalhe::putOnFrameEdge(kalvo::ui::DBCheckBox* box)
{
    // Only as wide as its text, over a background of its own, so the frame's line stops at it.
    box->setAutoFillBackground(true);
    // Read back by fitCheckBoxesToTheirTexts, which sizes the marked boxes by another rule.
    box->setProperty(kFrameEdge, true);
    // Replaces the size from the table. The 130 given for DBCheckBox2, for example, holds only
    // until this call.
    box->adjustSize();
    // The box and the frame are siblings that overlap, so the one higher in the stacking order is
    // painted over the other and gets the clicks; that has to be the box.
    box->raise();
}

// Goes through every DBCheckBox below the window at any depth, so boxes on pages not shown at the
// moment are fitted as well. It must run after the captions have changed, because the wanted width
// is taken from the current text.
void TF_DestinoAbateDetalhe::fitCheckBoxesToTheirTexts()
{
    for (auto* box : findChildren<kalvo::ui::DBCheckBox*>()) {
        // A heading box takes exactly the size of its new text, smaller as well as larger. Left
        // too wide, its background would blank out more of the frame's line than the text needs.
        if (box->property(kFrameEdge).toBool()) {
            box->adjustSize();
            continue;
        }
        // Another language's caption may need more room than the Portuguese one: the box takes it
        // where nothing beside it stands in the way.
        const int wanted = box->sizeHint().width();
        // Ordinary boxes only grow: one widened for a long caption keeps that width when a shorter
        // one follows.
        if (wanted <= box->width()) continue;
        // The wider rectangle is tried out on a copy, and the box itself changes only when the
        // whole of it is free. There is no partial widening: a box that cannot have the full width
        // keeps the one it has.
        QRect wider = box->geometry();
        wider.setWidth(wanted);
        const QWidget* parent = box->parentWidget();
        // QRect::right() is x + width - 1, hence the strict comparison. In a parent 100 wide, a
        // box at x 10 may grow to 90, as its right is then 99; at 91 it would be 100 and is
        // refused.
        bool free = parent && wider.right() < parent->width();
        // Without a parent there is nothing to compare with: free is already false and the list is
        // empty. children() also returns objects that are not widgets, such as layouts, and the
        // cast sorts them out.
        for (const QObject* child : parent ? parent->children() : QObjectList()) {
            const auto* sibling = qobject_cast<const QWidget*>(child);
            // At scale 1, DBCheckBox3 starts at x 10 with width 130 and DBCheckBox4 stands at x
            // 150 in the same row. A caption needing 136 ends at 145 and fits; one needing 150
            // ends at 159, meets the neighbour, and the box stays at 130. isHidden() is true only
            // for a control hidden itself, not for one whose tab page is in the background, so
            // neighbours on background pages still count, where isVisible() would pass over them.
            if (free && sibling && sibling != box && !sibling->isHidden() && sibling->geometry().intersects(wider))
                free = false;
        }
        if (free) box->setGeometry(wider);
    }
}

// Sets the texts that belong to the window itself: title, toolbar buttons and tab titles. Tabs
// have no title until this has run, so it is needed once after buildLayout and again at each
// language change. The captions from the control tables are not handled here.
void TF_DestinoAbateDetalhe::retranslate()
{
    setWindowTitle(tr("Destino Detalhe"));
    b_log->setCaption(tr("&Log Ponto Controle"));
    b_log->setHint(tr("Log Ponto Controle 1"));
    B_Historico->setCaption(tr("&Histórico"));
    B_Historico->setHint(tr("Histórico de Alterações"));
    // Each page must be paired with the tab widget that holds it. With the wrong one, setTabText
    // finds no tab and the title silently stays as it was.
    setTabText(PageControl1, TabSheet1, tr("Rastreabilidade Abate"));
    setTabText(PageControl1, TabSheet2, tr("Rastreabilidade Desossa"));
    setTabText(PageControl1, tbProcedencia, tr("Habilitações Permitidas"));
    setTabText(PageControl1, tbPontoControle, tr("Ponto de Controle 1"));
    setTabText(PageControl1, TabPaises, tr("Países"));
    setTabText(PageControl1, tbContraMarca, tr("Contra Marca (Shipping Mark)"));
    setTabText(PageControl2, tabGeral, tr("Geral"));
    setTabText(PageControl2, tabChile, tr("Classificação Chile"));
    setTabText(PageControl3, TabPontoControleSiglas, tr("Siglas"));
    setTabText(PageControl3, tbPontoControle1Etiqueta, tr("Etiqueta Auxiliar"));
}

// Qt delivers LanguageChange here after a translator has been installed or removed, so tr()
// already answers in the new language.
void TF_DestinoAbateDetalhe::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        retranslateProcedencias();
        retranslateSatelites();
        retranslateChile();
        // The controls' own captions change when their pages hear of the language, after this.
        QMetaObject::invokeMethod(this, &TF_DestinoAbateDetalhe::fitCheckBoxesToTheirTexts, Qt::QueuedConnection);
    }
    // The base class receives every event, the language change included, once the window's own
    // texts are set.
    TF_DetailGrid5::changeEvent(event);
}
