/*
 * Spreads the rows of a work table over copies of one designed page. A first pass deals the rows
 * out to pages by their position, dropping those that fall in the page gap. A second pass rebuilds
 * each page from the template, turning every bracketed detail text into one cell per row.
 */
#include "printing/PaginasModelo.h"

#include <QHash>
#include <vector>

#include "platform/db/TablaMemoria.h"
#include "platform/report/Modelo.h"

namespace vkt {

namespace {
// The detail band of our layout files: its data texts name the work-table
// field they print between brackets ("[TEX6]"), placed on the page's first
// row; each further row sits one element height lower.
const QString kBandaDetalle = QStringLiteral("BandaDetalle");

// The band element itself is matched by name and its contents by section, so a footer disappears
// whole.
bool EsPie(const report::TElemento& el, const QStringList& Pies) {
    for (const QString& p : Pies)
        if (el.Seccion.startsWith(p) || (el.Tipo == report::TipoElemento::Seccion && el.Nombre.startsWith(p)))
            return true;
    return false;
}
}  // namespace

int RepartirPaginas(report::TProyectoModelos& Proyecto, const QString& Informe, db::TTablaMemoria& Tabla,
                    int FilasPorPagina, int Salto, const QStringList& Pies, bool EnBanda) {
    report::TInformeModelo* inf = Proyecto.Informe(Informe);
    if (!inf || inf->Paginas.empty()) return 0;
    // Taken by value because the page list is cleared before the copies are built.
    const report::TPagina plantilla = inf->Paginas.front();

    // The rows of each page, by field.
    std::vector<std::vector<QHash<QString, QString>>> paginas(1);
    // With 27 rows and a gap of 9 the cycle is 36: rows 0 to 26 go to page 1, 27 to 35 are skipped
    // and row 36 opens page 2.
    const int ciclo = FilasPorPagina + Salto;
    int n = 0;
    for (Tabla.First(); !Tabla.Eof(); Tabla.Next(), ++n) {
        const int pagina = n / ciclo, fila = n % ciclo;
        if (fila >= FilasPorPagina) continue;
        if (size_t(pagina) >= paginas.size()) paginas.resize(size_t(pagina) + 1);
        QHash<QString, QString> valores;
        for (int i = 0; i < Tabla.FieldCount(); ++i)
            valores.insert(Tabla.Campo(i).Nombre.toUpper(), Tabla.Valor(i).toString());
        paginas[size_t(pagina)].push_back(std::move(valores));
    }

    inf->Paginas.clear();
    for (size_t p = 0; p < paginas.size(); ++p) {
        report::TPagina pg = plantilla;
        pg.Nombre = QStringLiteral("Pagina%1").arg(p + 1);
        pg.Elementos.clear();
        const bool ultima = p + 1 == paginas.size();
        for (const report::TElemento& el : plantilla.Elementos) {
            if (!ultima && EsPie(el, Pies)) continue;
            const bool dato = el.Seccion == kBandaDetalle && el.Texto.startsWith(QLatin1Char('[')) &&
                              el.Texto.endsWith(QLatin1Char(']'));
            if (!dato) {
                pg.Elementos.push_back(el);
                continue;
            }
            const QString campo = el.Texto.mid(1, el.Texto.size() - 2).toUpper();
            for (size_t f = 0; f < paginas[p].size(); ++f) {
                const QString v = paginas[p][f].value(campo);
                // An empty value gets no cell, but its row still counts in f, so later rows keep
                // their height.
                if (v.isEmpty()) continue;
                report::TElemento celda = el;
                celda.Nombre.clear();
                if (!EnBanda) celda.Seccion.clear();
                celda.Texto = v;
                celda.Y = el.Y + double(f) * el.Alto;
                pg.Elementos.push_back(std::move(celda));
            }
        }
        inf->Paginas.push_back(std::move(pg));
    }
    return int(paginas.size());
}

}  // namespace vkt
