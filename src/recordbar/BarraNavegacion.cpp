// Reaching records through the bar's grid: a cell click reads the row's
// record, a title click orders by the column or, on the column that orders
// a master grid, searches it; stepping through the desktop table.
#include <QTabWidget>
#include <algorithm>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Busqueda.h"

namespace vkt {

namespace {

QString CampoControl(const TBarra& b, const QWidget* c) {
    QString campo = b.CampoEnlazado(c);
    if (campo.isEmpty())
        if (auto* e = dynamic_cast<const TEntrada*>(c)) campo = e->Field;
    return campo;
}

QVariant ValorDe(const db::TDataSet& d, const QString& campo) {
    const int i = d.IndiceCampo(campo);
    return i < 0 ? QVariant() : d.Valor(i);
}

QString TipoBusqueda(const db::TDataSet* d, const QString& campo) {
    const int i = d ? d->IndiceCampo(campo) : -1;
    if (i < 0) return QString();
    switch (d->Campo(i).Tipo) {
    case db::TipoDato::Texto:
    case db::TipoDato::Memo: return QStringLiteral("2");
    case db::TipoDato::Entero:
    case db::TipoDato::EnteroLargo: return QStringLiteral("1");
    case db::TipoDato::Real:
    case db::TipoDato::Decimal: return QStringLiteral("3");
    default: return QString();
    }
}

}  // namespace

void TBarra::ClickenGrid() {
    CerrarFlotantes();
    const int n = NumeroDetalle();
    db::TDataSet* origen = nullptr;
    if (EsMaestro()) {
        if (EsParadox == MfSqlIte && QueryComun && !QueryComun->Active()) QueryComun->Open();
        origen = QueryComun;
        if (!origen || !origen->Active() || (origen->Eof() && origen->Bof())) return;
        if (claves[1] && db::EsValorNulo(ValorDe(*origen, CampoControl(*this, claves[1])))) return;
    } else if (n >= 1 && BarraRelacionada[1]) {
        db::TTablaMemoria* d = BarraRelacionada[1]->FicheroDetalle[size_t(n)].get();
        if (!d || d->FieldCount() == 0 || d->Eof() || db::EsValorNulo(d->Valor(0))) return;
        origen = d;
    } else {
        return;
    }
    if (!claves[1]) {
        ui::Avisos().Aviso(QStringLiteral("Error en el diseño del componente. No asignada propiedad CampoClavePrimera"),
                           QString());
        return;
    }
    if (cuaderno && Pagina && cuaderno->currentWidget() != Pagina) {
        // The notebook's page signal runs the page change.
        cuaderno->setCurrentWidget(Pagina);
        if (PanelPrincipal) PanelPrincipal->setEnabled(true);
    }
    const int ultima = NumeroClaves();
    for (int k = 1; k <= ultima; ++k) AsignarValorCampo(claves[size_t(k)], ValorDe(*origen, CampoControl(*this, claves[size_t(k)])));
    if (ultima >= 1) SalidaCampoClave(ultima, this);
    if (CampoFoco && CampoFoco->isEnabled() && CampoFoco->isVisible()) CampoFoco->setFocus();
}

void TBarra::ClickenTitulo(TColumn& Column, bool NoActivarGrid) {
    CerrarFlotantes();
    if (!grid) return;
    if (Column.Index == grid->ColumnaOrdenacion && EsMaestro()) {
        BusquedaTitulo(Column);
        return;
    }
    const int n = NumeroDetalle();
    db::TTablaMemoria* d = FicheroDataSet;
    if (!EsMaestro()) d = (n >= 1 && BarraRelacionada[1]) ? BarraRelacionada[1]->FicheroDetalle[size_t(n)].get() : nullptr;
    if (d || !EsMaestro()) {
        if (!d || !d->ExisteCampo(Column.FieldName)) return;
        const QString nombre = Column.FieldName;
        if (!d->ExisteIndice(nombre))
            d->AnadirIndice(nombre, nombre, db::ixSinMayusculas | (grid->Descendente ? db::ixDescendente : 0));
        d->SetIndiceActivo(nombre);
        d->First();
        grid->ColumnaOrdenacion = Column.Index;
        grid->Refrescar();
    } else {
        auto con = ConexionGrid();
        if (!con) return;
        // A new select, join and order line; the condition and the filter of
        // the query shown now stay.
        const int anterior = grid->ColumnaOrdenacion;
        grid->ColumnaOrdenacion = Column.Index;
        ConsultaRejilla nueva;
        try {
            nueva = ComponerGrid();
        } catch (...) {
            grid->ColumnaOrdenacion = anterior;
            throw;
        }
        if (LineasGrid.Lineas.size() >= 3 && nueva.Lineas.size() >= 3) {
            nueva.Condicion() = LineasGrid.Condicion();
            nueva.Filtro() = LineasGrid.Filtro();
        }
        LineasGrid = nueva;
        grid->SetDataSet(nullptr);
        QueryComun = nullptr;
        QueryGrid = std::make_unique<db::TConsulta>(con, LineasGrid.Sql(), LineasGrid.Parametros());
        QueryComun = QueryGrid.get();
        if (!NoActivarGrid) AbrirGrid();
    }
    for (TColumn& c : grid->Columns()) c.Color = ColorGrid;
    Column.Color = ColorGridOrden;
    grid->viewport()->update();
}

void TBarra::BusquedaTitulo(TColumn& Column) {
    TFormularioBusqueda b;
    b.Campo = Column.FieldName;
    const db::TDataSet* d = FicheroDataSet ? static_cast<const db::TDataSet*>(FicheroDataSet) : QueryComun;
    QStringList campos, columnas, tipos;
    for (const TColumn& c : grid->Columns()) {
        if (campos.contains(c.FieldName)) continue;
        campos << c.FieldName;
        columnas << c.Titulo;
        tipos << TipoBusqueda(d, c.FieldName);
    }
    b.Campos = campos.join(';');
    b.Columnas = columnas.join(';');
    b.Tipos = tipos.join(';');
    b.Execute(window());
    if (b.Busqueda.isEmpty() || !campos.contains(b.Campo)) return;
    if (b.Busqueda.startsWith('*')) {
        if (b.Campo.contains('_')) return;  // a linked column is not searched
        BusquedaEncontrada.clear();
        BusquedaParcial = b.Busqueda.mid(1);
        BuscarSiguiente(b.Campo, BusquedaEncontrada, BusquedaParcial);
        return;
    }
    db::TDataSet* datos = FicheroDataSet ? static_cast<db::TDataSet*>(FicheroDataSet) : QueryComun;
    if (!datos) return;
    if (datos->Locate({b.Campo}, {b.Busqueda}, db::loSinMayusculas | db::loParcial))
        grid->SeguirDataSet();
    else
        ui::Avisos().Aviso(QStringLiteral("No existen registros que comiencen por esa cadena de caracteres"), QString());
}

void TBarra::BuscarSiguiente(const QString& Campo, const QString& Desde, const QString& Texto) {
    if (!grid || Campo.isEmpty()) return;
    // The field must be one of the grid's own columns: it names a column of
    // the statement below.
    bool columna = false;
    for (const TColumn& c : grid->Columns()) columna = columna || (c.FieldName == Campo && !Campo.contains('_'));
    if (!columna) return;
    // The values after Desde in the order of the field, compared as texts.
    QVariantList valores;
    if (FicheroDataSet) {
        auto cursor = FicheroDataSet->ClonarCursor();
        const int i = cursor->IndiceCampo(Campo);
        if (i < 0) return;
        for (cursor->First(); !cursor->Eof(); cursor->Next()) valores << cursor->Valor(i);
    } else {
        auto con = ConexionGrid();
        if (!con) return;
        const TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
        QString tabla = TablaAcceso() ? TablaAcceso()->Tabla()
                        : (EsBarraTemporal() && DefinicionFichero) ? DefinicionFichero->Nombre
                        : app ? app->NombreTabla(Fichero) : QString();
        if (tabla.isEmpty()) return;
        QString sql = "SELECT " + Campo + " FROM " + tabla;
        if (!FiltroConsulta.isEmpty()) sql += " WHERE (" + FiltroConsulta + ")";
        for (const QVariantList& f : con->LeerFilas(sql)) valores << f.value(0);
    }
    std::stable_sort(valores.begin(), valores.end(),
                     [](const QVariant& a, const QVariant& b) { return db::CompararValores(a, b) < 0; });
    QString mejor;
    QVariant hallado;
    for (const QVariant& v : valores) {
        if (db::EsValorNulo(v)) continue;
        const QString t = v.toString();
        if (t > Desde && t.toUpper().contains(Texto)) {
            mejor = t;
            hallado = v;
            break;
        }
    }
    if (!hallado.isValid()) return;
    BusquedaEncontrada = mejor;
    db::TDataSet* datos = FicheroDataSet ? static_cast<db::TDataSet*>(FicheroDataSet) : QueryComun;
    if (datos && datos->Locate({Campo}, {hallado})) grid->SeguirDataSet();
}

void TBarra::RegistroSiguiente() {
    db::TTablaBD* t = FicherodeAcceso;
    if (!t || !claves[1]) return;
    t->Next();
    if (t->Eof()) return;
    AsignarValorCampo(claves[1], ValorDe(*t, CampoControl(*this, claves[1])));
    SalidaCampoClave(1, this);
}

void TBarra::RegistroAnterior() {
    db::TTablaBD* t = FicherodeAcceso;
    if (!t || !claves[1]) return;
    if (t->Eof())
        t->Last();
    else
        t->Prior();
    if (t->Bof()) return;
    AsignarValorCampo(claves[1], ValorDe(*t, CampoControl(*this, claves[1])));
    SalidaCampoClave(1, this);
}

}  // namespace vkt
