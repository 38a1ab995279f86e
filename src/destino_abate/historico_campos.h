#pragma once
// Readable names for what the history of a destination records: a table as the user knows it
// (the tab that edits it) and a column as the screens caption it. The captions are the screens'
// own texts, translated in the screens' own contexts, so the history says what the windows say.
#include <QString>
#include <QStringList>

namespace kalvo::destino_abate {

// The tables the history watches, schema-qualified in capitals as the history stores them.
const QStringList& tabelasDoHistorico();

// The table's readable name in the active language; the stored name for a table not watched.
QString nomeDaTabela(const QString& tabela);

// The caption of a column of a watched table in the active language; empty when the screens
// give it none (a column added after this list: the caller shows the column's name).
QString legendaDoCampo(const QString& tabela, const QString& campo);

// Every column with a caption, as "TABELA.CAMPO" keys (the history window's grid shows them).
QStringList camposComLegenda();

} // namespace kalvo::destino_abate
