#pragma once
// The pieces the forms of due-date lines share (the customer receipts and
// the supplier payments): the search fields bound to the search state, the
// list of the lines in a work table on the record bar's grid, the line read
// by its number, and the operations, one option button each, of which one at
// a time is chosen for the line read.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "controls/Entrada.h"
#include "masters/PiezasMaestros.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"

namespace vkt {

class TBarra;
class TTabla;
namespace db {
class TTablaMemoria;
}

// The record bar's buttons: save, delete, a new search and the list shown,
// then the form's own (Propios).
std::vector<BotonBarra> BotonesVencimientos(std::initializer_list<BotonBarra> Propios);

int AnoActualVencimientos();

// ---- the operations ----

// Botones[i] := option Nombres[i] of Controles, a click on it running AlPulsar.
void EnlazarOperaciones(const CamposCreados& Controles, std::initializer_list<const char*> Nombres,
                        QRadioButton** Botones, QObject* Contexto, const std::function<void()>& AlPulsar);
// Every option unchecked; they stay exclusive among themselves.
void DesmarcarOperaciones(QRadioButton* const* Botones, size_t N);
template <size_t N>
void DesmarcarOperaciones(const std::array<QRadioButton*, N>& Botones) {
    DesmarcarOperaciones(Botones.data(), N);
}

// The operation of the checked option (Ops[i] is the one of Botones[i]).
template <class Op, size_t N>
Op OperacionElegida(const std::array<QRadioButton*, N>& Botones, const Op (&Ops)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (Botones[i]->isChecked()) return Ops[i];
    return Op::Ninguna;
}
// The index of Op among Ops; -1 when it is none of them.
template <class Op, size_t N>
int IndiceOperacion(const Op (&Ops)[N], Op Operacion) {
    for (size_t i = 0; i < N; ++i)
        if (Ops[i] == Operacion) return int(i);
    return -1;
}
// Only the options of Habilitadas enabled.
template <class Op, size_t N>
void HabilitarOperaciones(const std::array<QRadioButton*, N>& Botones, const Op (&Ops)[N],
                          std::initializer_list<Op> Habilitadas) {
    for (size_t i = 0; i < N; ++i)
        Botones[i]->setEnabled(std::find(Habilitadas.begin(), Habilitadas.end(), Ops[i]) != Habilitadas.end());
}

// The frame of such a form (CrearMarcoRecibos): the line's panels "Recibo",
// Datos (the collection's or the payment's data) and "Operaciones"
// AnchoOperaciones wide, Alto high.
MarcoRecibos CrearMarcoVencimientos(QWidget* Forma, const BotonesBarra& Botones, const PanelLineaRecibos& Datos,
                                    int AnchoOperaciones, int Alto);

// ---- the search ----

// The titles of the search's date ranges: due date, and collection or
// payment date (controls NombreDesde2, NombreHasta2).
struct FechasBusqueda {
    const char* VtoDesde;
    const char* NombreDesde2;
    const char* Desde2;
    const char* NombreHasta2;
    const char* Hasta2;
    int AnchoHasta;  // the title width of the "Hasta" fields
};
// Antes, then the rows the searches share (the two date ranges, the view
// and the order, all in the second focus block) and the hidden line number,
// then Despues.
std::vector<CampoFormulario> CamposVencimientos(std::vector<CampoFormulario> Antes, const FechasBusqueda& Fechas,
                                                const std::vector<CampoFormulario>& Despues,
                                                const std::vector<CampoFormulario>& Final = {});
// The line's accounting entry (period, series, document; shown only), on the
// line's panel at Y with titles Ancho wide, and its hidden marks (control,
// field), to be added at the end of a form's rows.
struct MarcaLinea {
    const char* Nombre;
    const char* Campo;
};
std::vector<CampoFormulario> CamposContablesVencimiento(int Y, int Ancho, int XSerie, int XDocumento,
                                                        std::initializer_list<MarcaLinea> Marcas);

// A new search: every condition empty but the year, this one.
template <class C>
C BusquedaDelAno() {
    C c;
    c.Ano = AnoActualVencimientos();
    return c;
}

// One search field and the member of the search state C it stands for: a
// number, a date or a text (trimmed).
template <class C>
struct EnlaceBusqueda {
    const char* Control;
    int C::*Numero = nullptr;
    bool Fecha = false;
    QString C::*Texto = nullptr;
};
template <class C>
void LeerBusqueda(const CamposCreados& Controles, const std::vector<EnlaceBusqueda<C>>& Enlaces, C& Busqueda) {
    for (const EnlaceBusqueda<C>& e : Enlaces) {
        TEntrada* x = Controles[QString::fromLatin1(e.Control)];
        if (e.Texto) Busqueda.*e.Texto = x->Text().trimmed();
        else Busqueda.*e.Numero = e.Fecha ? x->Vf() : x->Ve();
    }
}
template <class C>
void PonerBusqueda(const CamposCreados& Controles, const std::vector<EnlaceBusqueda<C>>& Enlaces, const C& Busqueda) {
    for (const EnlaceBusqueda<C>& e : Enlaces) {
        TEntrada* x = Controles[QString::fromLatin1(e.Control)];
        if (e.Texto) x->SetText(Busqueda.*e.Texto);
        else if (e.Fecha) x->SetVf(Busqueda.*e.Numero);
        else x->SetVe(Busqueda.*e.Numero);
    }
}

// The lists of the view ("Condiciones", Vistas) and of the order ("Orden":
// due date, collection or payment date, invoice), and the accounting fields
// of the line shown only with the accounting application.
void PrepararBusquedaVencimientos(const CamposCreados& Controles, const QStringList& Vistas);

// ---- the list ----

// The grid's columns (field, title, width) and their kinds.
void ColumnasVencimientos(TTabla& Tabla, const std::vector<ColumnaMarcas>& Columnas, const QString& Clases);
// The bar and the grid let go of the work table (the form is closing).
void SoltarListaVencimientos(TBarra& Barra, TTabla& Tabla);
// A sort of the grid by one of its titles taken off.
void QuitarOrdenGrid(TTabla& Tabla);
// The list emptied: the grid unsorted, the work table empty, the bar on a
// new record.
void VaciarListaVencimientos(TTabla& Tabla, db::TTablaMemoria& FicBarra, TBarra& Barra);
// The list re-sorted in memory by Reordenar, under the progress message.
void ReordenarListaVencimientos(TTabla& Tabla, TBarra& Barra,
                                const std::function<void(const std::function<void(const QString&)>&)>& Reordenar);
// LIN one past the highest of the work table.
int UltimaLineaVencimiento(db::TTablaMemoria& FicBarra);
// The line of the work table whose fields Claves hold Valores read on the
// bar (key field Linea); false when there is none.
bool LeerLineaVencimiento(TBarra& Barra, db::TTablaMemoria& FicBarra, TEntrada* Linea, const QStringList& Claves,
                          const QVariantList& Valores);
// All the lines of one invoice listed (Buscar sets the search and loads
// the list) and line Recibo of invoice Factura read.
void MostrarVencimientosFactura(TBarra& Barra, db::TTablaMemoria& FicBarra, TEntrada* Linea, int Factura, int Recibo,
                                const std::function<void()>& Buscar);
// Function 43 (Anterior) or 44: the nearest line before, or after within
// Alcance, read; past the last one a new record.
void LineaVecinaVencimiento(TBarra& Barra, db::TTablaMemoria& FicBarra, TEntrada* Linea, bool Anterior,
                            int Alcance);

// ---- the line ----

// Today as yyyymmdd, the date a collection or payment takes by default.
int HoyVencimiento();

// The line saved written by Escribir (inside the save), which gives the
// number of the rest it made (0 none): that rest is the line read after the
// list reloads. On a failure no line is looked for after the reload, and the
// error goes on to the bar, which undoes the save and says why; the form
// keeps what was typed.
void GrabarLineaVencimiento(const std::function<int()>& Escribir, int& ReciboLocalizar, bool& BuscarTrasCargar);
// Campo := Cuenta with the account's name beside it; a failure to read it is said.
void PonerCuentaVencimiento(const CamposCreados& Controles, const char* Campo, int Cuenta);
// The series typed on the line: one that exists gives the line the next
// number of its invoice (Siguiente) and the focus goes to Despues; any other
// is said ("Serie inexistente") and emptied.
void SalidaSerieVencimiento(const CamposCreados& Controles, const std::function<bool(const QString&)>& Existe,
                            const std::function<int(int, const QString&, int)>& Siguiente, const char* Despues);

}  // namespace vkt
