#pragma once
// The destination list window: the registry's destinations and origins by situation and kind,
// and the record rules of the registry. Records are created, changed and deleted through the
// detail window, which edits this window's current row; this window sets a new row's defaults,
// validates every post, and writes what a save carries besides the row (a destination's
// permitted origins, a new origin's control-point abbreviations) inside the save's transaction.
#include "tf_entry_grid5.h"

class TF_DestinoAbateDetalhe;

namespace kalvo::ui {
class DataGrid;
}
namespace kalvo::destino_abate {
class RadioGroup;
}

class TF_DestinoAbate : public kalvo::framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_DestinoAbate(QWidget* parent = nullptr);
    ~TF_DestinoAbate() override;

    QWidget* Panel1 = nullptr;
    kalvo::ui::DataGrid* DBGrid1 = nullptr;
    kalvo::destino_abate::RadioGroup* rdgSituacao = nullptr;
    kalvo::destino_abate::RadioGroup* grbTipo = nullptr;

    Q_INVOKABLE void rdgSituacaoClick();
    Q_INVOKABLE void grbTipoClick();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    Q_INVOKABLE void DBGrid1DblClick();

    Q_INVOKABLE void MainTableAfterInsert();
    Q_INVOKABLE void MainTableBeforePost();
    Q_INVOKABLE void MainTableBeforeDelete();
    Q_INVOKABLE void SalvarProcedenciasDestinoAbate();
    Q_INVOKABLE void gerarSiglasPontoRastreabilidade(double idDestinoAbate);
    Q_INVOKABLE bool validaColunaClassificacaoChile(const QString& pString);

protected:
    void FormShow() override;
    void MainTableAfterOpen() override;
    void MainTableAfterPost() override;

private:
    void FormCreate();
    void buildLayout();
    void retranslate();
    // Places the kind and situation groups in the panel above the grid for their captions.
    void placeGroups();
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // What a save writes after the row's own statement, inside the save's transaction.
    void propagaGravacao();
    // Widens a grid column to show `text` whole.
    void alargaAte(int column, const QString& text);

    // This window's detail window (the global instance names the last one created).
    QPointer<TF_DestinoAbateDetalhe> detalhe_;
};
