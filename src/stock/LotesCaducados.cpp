/*
 * Finds the expired lots that still have stock and puts them on the lines of a warehouse exit.
 * LotesCaducados only collects the lines in memory; CargarLotesCaducadosSalida takes exit,
 * warehouse and date from the window, calls it and then replaces the lines on screen. The
 * collecting finishes before the first line on screen is touched, so an exception leaves the
 * window as it was.
 */
#include "stock/LotesCaducados.h"

#include <QDate>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "stock/TF52.h"

#include "data/Consultas.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "rules/CalculoExistencias.h"
#include "rules/ParametrosActual.h"

namespace vkt {

std::vector<LineaCaducada> LotesCaducados(int Codigo, int Fecha, int Almacen, int Hoy,
                                          const std::function<void(const QString&)>& Progreso) {
    std::vector<LineaCaducada> r;
    FiltrosExistencias f;
    f.Fecha = Fecha;
    f.Almacen = Almacen;
    f.ConTPV = ParametrosActual().SiUtilizacionTPV;
    f.SalidaExcluida = Codigo;
    TCalculoExistencias calculo;
    calculo.AbrirLotes(f);
    auto lotes = CrearTablaMemoria(QStringLiteral("FicLotes_52"), QStringLiteral("I_ALM*,S20_LOTE*,I_FCAD,R_EXI,I_FENT"));
    lotes->CrearTabla();
    lotes->Open();
    std::vector<TExistenciasListado> almacen{TExistenciasListado{Almacen}};
    auto art = AbrirConsultaFichero(9, QStringLiteral("COD"), QStringLiteral("COD,NOM"), QStringLiteral("SILOTE='*'"));
    for (; art && !art->Eof(); art->Next()) {
        const int cod = art->Entero(QStringLiteral("COD"));
        if (Progreso) Progreso(QStringLiteral("Producto: ") + art->Texto(QStringLiteral("NOM")));
        calculo.CalcularLotes(cod, almacen, *lotes);
        // The table comes in lot order within the warehouse.
        for (lotes->First(); !lotes->Eof(); lotes->Next()) {
            const int fcad = lotes->Entero(QStringLiteral("FCAD"));
            const double exi = lotes->Real(QStringLiteral("EXI"));
            // Dates are yyyymmdd numbers, so they compare in date order. With Hoy 20240310 a lot
            // of 20240309 is taken and one of 20240310 is not; a lot without expiry date (0) never
            // expires.
            if (fcad <= 0 || fcad >= Hoy || exi <= 0) continue;
            // The number is taken before the line is added: the first line gets 1, and the count
            // runs on from one article to the next.
            r.push_back({int(r.size()) + 1, cod, exi, fcad, lotes->Texto(QStringLiteral("LOTE"))});
        }
    }
    CerrarConsulta(art);
    return r;
}

void CargarLotesCaducadosSalida(TF52& Salida) {
    const QChar sep(0xFF);
    const int codigo = Salida.Codigo->Valor().toInt();
    const int almacen = ParametrosActual().SiMultialmacen ? Salida.Almacen->Valor().toInt() : 1;
    const QDate d = QDate::currentDate();
    const int hoy = d.year() * 10000 + d.month() * 100 + d.day();
    AbrirMensaje(QStringLiteral("Cargando lotes Caducados..."), false);
    std::vector<LineaCaducada> lineas;
    try {
        lineas = LotesCaducados(codigo, Salida.Fecha->Valor().toInt(), almacen, hoy,
                                [](const QString& t) { ActualizarMensaje(t); });
    } catch (const std::exception& e) {
        CerrarMensaje();
        // The lines on screen stay as they were.
        ui::Avisos().Aviso(QStringLiteral("No se han podido cargar los lotes caducados"), QString::fromUtf8(e.what()));
        return;
    }
    Salida.Barra1->BorrarTemporal(1);
    for (const LineaCaducada& l : lineas) {
        // The key of a line is the exit code and the line number joined by the separator; the
        // values below are joined the same way, in the order of the field list.
        const QString clave = QString::number(codigo) + sep + QString::number(l.Lin);
        Salida.Barra1->InsertarRegistroDetalle(1, clave);
        Salida.Barra1->AsignarCamposDetalle(1, clave, QStringLiteral("NUMCLA,ART,UNI,FCAD,LOTE,OBS"),
                                            QStringList{QString::number(l.Art), QString::number(l.Art),
                                                        QString::number(l.Uni, 'g', 17), QString::number(l.FCAD), l.Lote,
                                                        ObservacionCaducidad()}
                                                .join(sep));
    }
    CerrarMensaje();
}

}  // namespace vkt
