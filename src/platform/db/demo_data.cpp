// Demo data of a new embedded database, and synthetic volume for benchmarks.
#include "embedded_database.h"
#include "embedded_database_p.h"
#include "sequence_store.h"
#include "sqlite_util.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <sqlite3.h>

namespace kalvo::db {

namespace detail {

QByteArray demoCompanyLogoPng()
{
    // Drawn with shapes only (no text), so it needs no fonts and no GUI application object.
    QImage image(240, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(128, 18, 24));
        painter.drawRoundedRect(QRectF(2, 2, 236, 92), 14, 14);

        // A stylised bull's head: face, horns and muzzle.
        painter.setBrush(QColor(250, 244, 232));
        painter.drawEllipse(QRectF(34, 22, 40, 52));
        QPainterPath horns;
        horns.moveTo(38, 34);
        horns.cubicTo(20, 30, 12, 18, 16, 8);
        horns.cubicTo(24, 20, 32, 24, 44, 26);
        horns.moveTo(70, 34);
        horns.cubicTo(88, 30, 96, 18, 92, 8);
        horns.cubicTo(84, 20, 76, 24, 64, 26);
        painter.drawPath(horns);
        painter.setBrush(QColor(214, 160, 140));
        painter.drawEllipse(QRectF(40, 56, 28, 16));

        // Three bars standing for the company's name.
        painter.setBrush(QColor(250, 244, 232));
        painter.drawRect(QRectF(110, 28, 110, 12));
        painter.drawRect(QRectF(110, 48, 84, 8));
        painter.drawRect(QRectF(110, 62, 96, 8));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw sqlite::SqliteError(SQLITE_ERROR, QStringLiteral("não foi possível gerar o logotipo de demonstração"));
    return png;
}

void loadDemoData(sqlite3* db)
{
    // Order matters only for readability of the log rows the abbreviations write; no foreign key
    // crosses schemas.
    for (const char* schema : {"kalvo", "kalvo_fis", "kalvo_pcp", "kalvo_ven", "kalvo_pec"}) {
        const QString path = QStringLiteral("demo/%1.sql").arg(QLatin1String(schema));
        try {
            sqlite::exec(db, sqlResource(path));
        } catch (const sqlite::SqliteError& e) {
            throw sqlite::SqliteError(e.code(), QStringLiteral("dados de demonstração %1: %2").arg(path, e.message()));
        }
    }
    sqlite::Statement logo(db, QStringLiteral("UPDATE kalvo_fis.EMPRESA SET LOGOTIPO = ?1 WHERE CODIGO_EMPRESA = 1"));
    logo.bind(1, demoCompanyLogoPng());
    logo.run();
}

} // namespace detail

namespace {

// Releases the savepoint on success, rolls back to it otherwise.
class Savepoint {
public:
    explicit Savepoint(sqlite3* db) : db_(db) { sqlite::exec(db_, QStringLiteral("SAVEPOINT synthetic_destinations")); }
    ~Savepoint()
    {
        if (!released_)
            sqlite3_exec(db_, "ROLLBACK TO synthetic_destinations; RELEASE synthetic_destinations", nullptr, nullptr, nullptr);
    }
    void release()
    {
        sqlite::exec(db_, QStringLiteral("RELEASE synthetic_destinations"));
        released_ = true;
    }

private:
    sqlite3* db_;
    bool released_ = false;
};

} // namespace

void insertSyntheticDestinations(QSqlDatabase& db, int count)
{
    if (count <= 0)
        return;
    sqlite3* handle = sqlite::nativeHandle(db);
    if (!handle)
        throw DatabaseSetupError(QStringLiteral("Não foi possível inserir destinos sintéticos: a conexão não é uma "
                                                "conexão SQLite aberta."));
    try {
        const QString mainFile = QString::fromUtf8(sqlite3_db_filename(handle, "main"));
        SequenceStore sequences(QDir(QFileInfo(mainFile).absolutePath()).filePath(SequenceStore::fileName()));
        const SequenceStore::Block ids = sequences.advance(QStringLiteral("kalvo_pec.sq_destino_abate"), count);

        Savepoint savepoint(handle);
        sqlite::Statement insert(handle, QStringLiteral(
            "INSERT INTO kalvo_pec.DESTINO_ABATE ("
            " ID_DESTINO_ABATE, SIGLA, DESCRICAO, CLASSIFICA_BRINCO_DIF_DIA, UTILIZA_CRONOLOGIA,"
            " FORMA_CLASSIFICACAO_CRONOLOGIA, MODELO_RASTREABILIDADE, DATA_ABATE, PH, TEMPO_MATURACAO,"
            " CLASSIFICADO_ABATE, IMPRIME_ETIQUETA, QUANTIDADE_TEMPO, LAYOUT_ETIQUETA, UTILIZA_CONTROLE_PECA,"
            " EXIGENCIA_CRONOLOGIA, MES_MININO_CRONOLOGIA, MES_MAXIMO_CRONOLOGIA, CLASSIFICACAO_RASTREABILIDADE,"
            " DESCLASSIFICA_PH, LIMITE_PH, MINIMO_PH, LIMITE_PH_MATURADO, MINIMO_PH_MATURADO, MERCADO_INTERNO,"
            " TIPO_DESTINO, TEXTO_ADICIONAL, DATA_PRODUCAO_DATA_ABATE, VALIDAR_SEXO_CARCACA_QUARTEIO, PRIORIDADE,"
            " LOTE_ABATE_TESTEIRA, EXIGE_CONFERENCIA_ASSINATURA, ATIVO, USUARIO_DESATIVACAO, DATA_DESATIVACAO,"
            " MOTIVO_DESCLASS_CRONOLOGIA, EXIGE_ETIQUETA_INTERNA, REBAIXA_PROCEDENCIA_LOTE_AUT, RASTREADO,"
            " UTILIZA_SEPARACAO_LOTE, QTDE_MAXIMA_KG_LOTE, FORMATACAO_LOTE, TEMPO_PARADA_LOTE,"
            " COLETA_PRIMEIRA_CAIXA_LOTE, COLETA_ALEATORIA_CAIXA_LOTE, QTDE_CAIXA_COLETA_LOTE,"
            " COLETA_ULTIMA_CAIXA_LOTE, UTILIZA_COLETA_LOTE, CONTROLE_LOTE_POR_OP, UTILIZA_CLASSIFICACAO_CHILE,"
            " EXIGE_CONTROLE_CONTRA_MARCA, GERAR_PRODUCAO_BLOQUEADA, ID_SETOR_INDUSTRIA, ID_MOTIVO_BLOQUEIO,"
            " OBSERVACAO_BLOQUEIO, VOLUME_MAXIMO_CONTRA_MARCA, PESO_MAXIMO_CONTRA_MARCA, IMPRIMIR_ETIQUETA_P1,"
            " ID_LAYOUT_ETIQUETA, PORTA_IMPRESSAO_PONTO1)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20,"
            " ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36, ?37, ?38, ?39, ?40,"
            " ?41, ?42, ?43, ?44, ?45, ?46, ?47, ?48, ?49, ?50, ?51, ?52, ?53, ?54, ?55, ?56, ?57, ?58, ?59, ?60)"));

        static const char* const ports[] = {"PRN", "TSPRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"};
        for (int i = 0; i < count; ++i) {
            const qint64 id = ids.first + ids.increment * i;
            // One row in five is an origin; one in ten of all rows is inactive. Flags follow
            // fixed patterns of i, so two runs produce the same table.
            const bool origin = i % 5 == 4;
            const bool active = i % 10 != 9;
            const auto flag = [i](int period, int phase) { return qint64((i + phase) % period == 0); };
            insert.bind(1, id);
            insert.bind(2, QStringLiteral("S%1").arg(id));
            insert.bind(3, QStringLiteral("%1 sintético %2").arg(origin ? QStringLiteral("Procedência") : QStringLiteral("Destino")).arg(id));
            insert.bind(4, flag(3, 0));
            insert.bind(5, flag(4, 1));
            insert.bind(6, QString(i % 2 ? QStringLiteral("D") : QStringLiteral("G")));
            insert.bind(7, QString(QLatin1Char("SBN"[i % 3])));
            insert.bind(8, flag(2, 0));
            insert.bind(9, flag(3, 1));
            insert.bind(10, flag(4, 2));
            insert.bind(11, flag(5, 0));
            const qint64 printsLabel = flag(3, 2);
            insert.bind(12, printsLabel);
            insert.bind(13, flag(4, 2) ? QVariant(qint64(24 + i % 48)) : QVariant());
            insert.bind(14, printsLabel ? QVariant(qint64(1 + i % 6)) : QVariant());
            insert.bind(15, flag(7, 0));
            const qint64 chronology = flag(6, 0);
            insert.bind(16, chronology);
            insert.bind(17, chronology ? QVariant(qint64(0)) : QVariant());
            insert.bind(18, chronology ? QVariant(qint64(24 + i % 13)) : QVariant());
            // Unique per id, so active origins never share a classification.
            insert.bind(19, origin ? QVariant(QStringLiteral("S%1").arg(id)) : QVariant());
            const qint64 ph = flag(4, 3);
            insert.bind(20, ph);
            insert.bind(21, ph ? QVariant(5.99) : QVariant());
            insert.bind(22, ph ? QVariant(5.4) : QVariant());
            insert.bind(23, ph ? QVariant(5.8) : QVariant());
            insert.bind(24, ph ? QVariant(5.4) : QVariant());
            insert.bind(25, flag(8, 0));
            insert.bind(26, QString(origin ? QStringLiteral("P") : QStringLiteral("D")));
            insert.bind(27, i % 3 ? QVariant() : QVariant(QStringLiteral("TEXTO ADICIONAL %1").arg(id)));
            insert.bind(28, flag(9, 0));
            insert.bind(29, origin ? flag(2, 1) : qint64(0));
            insert.bind(30, qint64(1 + i % 50));
            insert.bind(31, flag(5, 1));
            const qint64 signature = flag(3, 0);
            insert.bind(32, signature);
            insert.bind(33, qint64(active));
            insert.bind(34, active ? QVariant() : QVariant(QStringLiteral("KALVO")));
            insert.bind(35, active ? QVariant() : QVariant(QStringLiteral("2024-01-15 08:00:00")));
            insert.bind(36, chronology ? QVariant(QStringLiteral("CRO")) : QVariant());
            insert.bind(37, flag(6, 1));
            insert.bind(38, signature ? flag(2, 0) : qint64(0));
            insert.bind(39, flag(2, 1));
            const qint64 lots = flag(4, 0);
            insert.bind(40, lots);
            insert.bind(41, lots ? QVariant(20000.0 + (i % 10) * 500.0) : QVariant());
            insert.bind(42, lots ? QVariant(QStringLiteral("AAMMDD-LLL")) : QVariant());
            insert.bind(43, lots ? QVariant(double(i % 96) / 1440.0 * 15.0) : QVariant());
            const qint64 sampling = flag(5, 2);
            insert.bind(44, sampling);
            insert.bind(45, sampling);
            insert.bind(46, sampling ? QVariant(qint64(1 + i % 5)) : QVariant());
            insert.bind(47, sampling ? flag(2, 0) : qint64(0));
            insert.bind(48, sampling);
            insert.bind(49, lots ? flag(2, 0) : qint64(0));
            insert.bind(50, origin ? flag(3, 0) : qint64(0));
            const qint64 counterMark = flag(5, 3);
            insert.bind(51, counterMark);
            const qint64 blocked = flag(10, 0);
            insert.bind(52, blocked);
            insert.bind(53, blocked ? QVariant(qint64(1 + i % 6)) : QVariant());
            insert.bind(54, blocked ? QVariant(qint64(1 + i % 4)) : QVariant());
            insert.bind(55, blocked ? QVariant(QStringLiteral("Bloqueio sintético %1").arg(id)) : QVariant());
            insert.bind(56, counterMark ? QVariant(qint64(1000 + i % 700)) : QVariant());
            insert.bind(57, counterMark ? QVariant(25000.0 + (i % 30) * 100.0) : QVariant());
            const qint64 auxiliaryLabel = flag(7, 3);
            insert.bind(58, auxiliaryLabel);
            insert.bind(59, auxiliaryLabel ? QVariant(qint64(6)) : QVariant());
            insert.bind(60, auxiliaryLabel ? QVariant(QString::fromLatin1(ports[i % 9])) : QVariant());
            insert.run();
            insert.reset();
        }
        savepoint.release();
    } catch (const std::exception& e) {
        throw DatabaseSetupError(QStringLiteral("Não foi possível inserir destinos sintéticos: %1").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace kalvo::db
