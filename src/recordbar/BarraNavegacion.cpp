// Reaching records through the bar's grid: a cell click reads the row's
// record, a title click orders by the column or, on the column that orders
// a master grid, searches it; stepping through the records in key order.
#include <QTabWidget>
#include <algorithm>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/Textos.h"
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
        // The storage kinds differ here: the work store's grid query may be closed.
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

void TBarra::RegistroSiguiente() { PasarRegistro(true); }

void TBarra::RegistroAnterior() { PasarRegistro(false); }

namespace {

// The condition "the key fields, compared in key order, after (Adelante) or
// before the values" on the leading fields the values give; Incluido lets
// the row equal to them pass. Values bound, in the order of the marks.
QString CondicionOrdenClave(const QStringList& Campos, int Valores, bool Adelante, bool Incluido) {
    QStringList terminos;
    for (int i = 0; i < Valores; ++i) {
        QStringList partes;
        for (int j = 0; j < i; ++j) partes << Campos[j] + " = ?";
        const bool ultimo = i == Valores - 1;
        const QString op = Adelante ? (ultimo && Incluido ? " >= ?" : " > ?") : (ultimo && Incluido ? " <= ?" : " < ?");
        partes << Campos[i] + op;
        terminos << "(" + partes.join(" AND ") + ")";
    }
    return terminos.join(" OR ");
}

QVariantList ParametrosOrdenClave(const QVariantList& Valores) {
    QVariantList r;
    for (int i = 0; i < Valores.size(); ++i)
        for (int j = 0; j <= i; ++j) r << Valores[j];
    return r;
}

}  // namespace

void TBarra::PasarRegistro(bool Adelante) {
    const int total = NumeroClaves();
    if (total == 0) return;
    QStringList campos;
    for (int k = 1; k <= total; ++k) {
        const QString c = CampoControl(*this, claves[size_t(k)]);
        if (c.isEmpty()) return;
        campos << c;
    }
    // The record on screen: the leading keys that hold a value. A whole key
    // steps past its own row; a partial one (year and series, no number)
    // goes forward to its first row or back to the last row before it.
    QVariantList valores;
    for (int k = 1; k <= total; ++k) {
        const QVariant v = ValorCampoClave(claves[size_t(k)]);
        if (!TieneValor(v)) break;
        valores << v;
    }
    const bool incluido = Adelante && valores.size() < total && !valores.isEmpty();

    QVariantList fila;
    if (FicheroDataSet) {
        // An in-memory data set: its rows compared in key order.
        auto cursor = FicheroDataSet->ClonarCursor();
        std::vector<int> indices;
        for (const QString& c : campos) {
            const int i = cursor->IndiceCampo(c);
            if (i < 0) return;
            indices.push_back(i);
        }
        const auto comparar = [&](const QVariantList& a, const QVariantList& b, int n) {
            for (int i = 0; i < n; ++i)
                if (const int c = db::CompararValores(a[i], b[i])) return c;
            return 0;
        };
        for (cursor->First(); !cursor->Eof(); cursor->Next()) {
            QVariantList f;
            for (int i : indices) f << cursor->Valor(i);
            const int c = comparar(f, valores, int(valores.size()));
            const bool pasa = valores.isEmpty() || (Adelante ? (c > 0 || (incluido && c == 0)) : c < 0);
            if (!pasa) continue;
            if (fila.isEmpty() || (Adelante ? comparar(f, fila, total) < 0 : comparar(f, fila, total) > 0)) fila = f;
        }
    } else {
        // A data file of any engine, or a work store: one ordered key query,
        // the first key after (or the last before) the one on screen.
        std::shared_ptr<db::TConexion> con = ConexionGrid();
        db::TTablaBD* t = TablaAcceso();
        const QString tabla = t ? t->Tabla() : (EsBarraTemporal() && DefinicionFichero) ? DefinicionFichero->Nombre : QString();
        if (!con || tabla.isEmpty()) return;
        std::vector<db::DefColumna> columnas;
        if (!t) columnas = con->Columnas(tabla);
        QVariantList convertidos;
        for (int i = 0; i < valores.size(); ++i) {
            if (t) {
                const int c = t->IndiceCampo(campos[i]);
                if (c < 0) return;
                convertidos << db::ConvertirValor(valores[i], t->Campo(c));
                continue;
            }
            const auto col = std::find_if(columnas.begin(), columnas.end(), [&](const db::DefColumna& d) {
                return d.Nombre.compare(campos[i], Qt::CaseInsensitive) == 0;
            });
            if (col == columnas.end()) return;
            convertidos << db::ConvertirValor(valores[i], col->Campo());
        }
        QString sql = "SELECT " + campos.join(", ") + " FROM " + tabla;
        if (!valores.isEmpty()) sql += " WHERE " + CondicionOrdenClave(campos, int(valores.size()), Adelante, incluido);
        QStringList orden;
        for (const QString& c : campos) orden << (Adelante ? c : c + " DESC");
        sql += " ORDER BY " + orden.join(", ");
        if (!con->LeerPrimeraFila(con->Dialecto().Limitar(sql, 1), ParametrosOrdenClave(convertidos), fila)) return;
    }
    if (fila.size() < total) return;
    // The record is read as a grid click reads it: every key, then the exit
    // of the last one.
    for (int k = 1; k <= total; ++k) AsignarValorCampo(claves[size_t(k)], fila[k - 1]);
    SalidaCampoClave(total, this);
}

}  // namespace vkt
