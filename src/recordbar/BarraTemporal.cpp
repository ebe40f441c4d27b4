// Record bars on the workstation's SQLite work stores: the first
// initialisation (bindings and grid query on the work-store connection) and
// the writing of the record on save.
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaBD.h"
#include "recordbar/Barra.h"

namespace vkt {

namespace {

bool TieneCampo(const TFichero* f, const QString& campo) {
    return f && !campo.isEmpty() && !f->GetCampo(campo).Nombre.isEmpty();
}

}  // namespace

// The storage kinds differ here: a bar on a file of the work store saves
// through its own writer.
bool TBarra::EsBarraTemporal() const { return EsParadox == MfSqlIte && !FicheroDataSet; }

QStringList TBarra::ClavesTemporal() const { return DefinicionFichero ? DefinicionFichero->Claves() : QStringList(); }

void TBarra::InicializarBarraTemporalSqlIte(bool EsLectura, bool NoActivarGrid) {
    (void)EsLectura;
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    if (!app) return;
    DefinicionFichero = app->CogerFicheroTratar(Fichero, Asignado, true);
    if (!DefinicionFichero) throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero ") + QString::number(Fichero));
    if (FicheroPrincipal != 0 && FicheroPrincipal <= TAplicacion::MaxSlots && app->Ficheros[size_t(FicheroPrincipal)]) {
        FicheroClavePrincipal = app->Ficheros[size_t(FicheroPrincipal)].get();
        FicheroClavePrincipal->Close();
        FicheroClavePrincipal->Open();
    }

    // Bindings: a control stands for its Field when the work store has it.
    TotalClaves = 0;
    enlaces.clear();
    const QString prefijo = QStringLiteral("F") + NumeroConCeros(Fichero, 5);
    for (TEntrada* e : Entradas()) {
        TotalClaves = std::max(TotalClaves, e->NumerodeClave);
        if (TieneCampo(DefinicionFichero, e->Field)) enlaces[e] = e->Field;
    }
    for (TEntradaConsulta* c : Consultas())
        if (TieneCampo(DefinicionFichero, c->Field)) c->CampoFichero = CampoPersistente{prefijo + c->Field, 0, c->Field};

    if (grid) {
        grid->AplicarEstilo(ColorGrid);
        // With two or more keys the grid starts empty: the narrowing fills
        // it once the upper keys are typed.
        LineaSQL condicion;
        if (claves[1] && claves[2]) {
            QVariant vacio;
            QString campo;
            if (auto* c = dynamic_cast<TEntradaConsulta*>(claves[1])) {
                campo = c->Field;
                vacio = (c->Tipo() == ecTexto || c->Tipo() == ecNIF) ? QVariant(QString())
                        : c->Tipo() == ecEntero                      ? QVariant(qlonglong(0))
                                                                     : QVariant();
            } else if (auto* e = dynamic_cast<TEntrada*>(claves[1])) {
                campo = e->Field;
                vacio = (e->Tipo() == Texto || e->Tipo() == NIF || e->Tipo() == email) ? QVariant(QString())
                        : e->Tipo() == Entero                                            ? QVariant(qlonglong(0))
                                                                                         : QVariant();
            }
            if (vacio.isValid() && TieneCampo(DefinicionFichero, campo))
                condicion = LineaSQL{"WHERE " + Prefijo() + campo + "=?", {vacio}};
        }
        LineasGrid = ComponerGrid();
        LineasGrid.Condicion() = condicion;
        if (!NoActivarGrid) AbrirGrid(condicion);
        for (TColumn& c : grid->Columns()) c.Color = ColorGrid;
        if (grid->ColumnaOrdenacion >= 0 && size_t(grid->ColumnaOrdenacion) < grid->Columns().size())
            grid->Columns()[size_t(grid->ColumnaOrdenacion)].Color = ColorGridOrden;
        grid->viewport()->update();
    }
}

bool TBarra::GrabacionTemporalesSQLIte() {
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    if (!app || !app->ConexionTemporales || !DefinicionFichero)
        throw db::ErrorBD(QStringLiteral("No se ha abierto el almacén de ficheros temporales"));
    // The fields written: the bound controls by kind, in the form's order;
    // only fields of the work store's description reach the statement.
    QStringList campos;
    QVariantList valores;
    const auto anadir = [&](const QString& campo, const QVariant& valor) {
        if (!TieneCampo(DefinicionFichero, campo) || campos.contains(campo)) return;
        campos << campo;
        valores << valor;
    };
    for (ControlEnlazado* c : ControlesEnlazados({TeEdit, TeRuta, TeIban, TeConsulta, TeMemo}))
        if (!c->NoGrabar && c->Escribible()) anadir(c->Field, c->ValorControl());
    if (campos.isEmpty()) return false;

    const QString sep = app->SepFicheros;
    const QString tabla = sep + DefinicionFichero->Nombre + sep;
    QString sql;
    QVariantList parametros;
    if (Insertar) {
        QStringList marcas;
        for (int i = 0; i < campos.size(); ++i) marcas << QStringLiteral("?");
        sql = "INSERT INTO " + tabla + " (" + campos.join(", ") + ") VALUES (" + marcas.join(", ") + ")";
        parametros = valores;
    } else {
        const QStringList clave = DefinicionFichero->Claves().mid(0, NumeroClaves());
        QStringList sets, wheres;
        for (int i = 0; i < campos.size(); ++i)
            if (!DefinicionFichero->EsClave(campos[i])) {
                sets << campos[i] + "=?";
                parametros << valores[i];
            }
        for (int k = 0; k < clave.size(); ++k) {
            wheres << clave[k] + "=?";
            parametros << ValorCampoClave(claves[size_t(k + 1)]);
        }
        if (sets.isEmpty()) return true;  // nothing but the keys: the record is as stored
        sql = "UPDATE " + tabla + " SET " + sets.join(", ");
        if (!wheres.isEmpty()) sql += " WHERE " + wheres.join(" AND ");
    }
    app->ConexionTemporales->Ejecutar(sql, parametros);
    return true;
}

}  // namespace vkt
