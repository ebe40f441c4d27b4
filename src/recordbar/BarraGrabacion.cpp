// The save and the delete of the master record of a record bar: the checks,
// the form's events, the master row, the lines of the detail bars, the
// web-upload queue and the record-operation log. Every question is asked
// before the first write; the record and its lines are written in one
// transaction with bound values; once committed the save has succeeded and
// the queue, the log and the attachments follow, each on its own.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <QTabWidget>

#include "app/Usuarios.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Iban.h"
#include "controls/Imagen.h"
#include "controls/Memoria.h"
#include "controls/Ruta.h"
#include "data/NumeroLibre.h"
#include "data/SiguienteCodigo.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/Transaccion.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Derechos.h"
#include "recordbar/LineaPreparada.h"
#include "recordbar/RechazoGrabacion.h"

namespace vkt {

namespace {

int IndiceExigido(const db::TDataSet& d, const QString& nombre) {
    const int i = d.IndiceCampo(nombre);
    if (i < 0) throw db::ErrorBD(QStringLiteral("El fichero no tiene el campo ") + nombre);
    return i;
}

constexpr int kFicheroRegistroOperaciones = 45015;
constexpr int kFicheroColaWeb = 45034;

TEntradaConsulta* ComoConsultaG(QWidget* w) { return dynamic_cast<TEntradaConsulta*>(w); }
TEntrada* ComoEntradaG(QWidget* w) { return ComoConsultaG(w) ? nullptr : dynamic_cast<TEntrada*>(w); }

void FocoControl(QWidget* w) {
    if (auto* c = ComoConsultaG(w))
        c->Foco();
    else if (auto* e = ComoEntradaG(w))
        e->Foco();
    else if (auto* r = dynamic_cast<TRuta*>(w))
        r->Foco();
    else if (auto* i = dynamic_cast<TIban*>(w))
        i->Foco();
}

// The field being edited on the form runs its exit handling before the save
// reads it: the focus moves on to the form's next control.
void SalirDelCampoActivo(QWidget* formulario) {
    try {
        QWidget* f = QApplication::focusWidget();
        if (!ui::EnFormulario(f, formulario)) return;
        ui::DejarControl(f);
    } catch (const db::ErrorBD&) {
        // A lookup of the field left that fails is ignored here: the save
        // reads the values as they stand and checks them itself.
    }
}

// Writes a code into a key field, with leading zeros when the field asks.
void PonerCodigo(QWidget* campo, int valor) {
    auto* c = ComoConsultaG(campo);
    auto* e = ComoEntradaG(campo);
    if (!c && !e) return;
    const bool ceros = c ? c->Ceros : e->Ceros;
    const QString texto = ceros ? NumeroConCeros(valor, c ? c->LongitudEdit() : e->LongitudEdit()) : QString::number(valor);
    if (c)
        c->SetText(texto);
    else
        e->SetText(texto);
}

struct Cursor {
    Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursor() { QApplication::restoreOverrideCursor(); }
};

db::TTablaBD* TablaDeFichero(TAplicacion* app, int fichero) {
    if (!app) return nullptr;
    int slot = 0;
    if (app->AbrirFicheroAplicacion(fichero, slot)) return nullptr;
    return dynamic_cast<db::TTablaBD*>(app->DataSetDeSlot(slot));
}

QString Condiciones(const QStringList& campos) {
    QStringList r;
    for (const QString& c : campos) r << c + "=?";
    return r.join(QStringLiteral(" AND "));
}

const db::DefCampo& CampoTabla(const db::TTablaBD& t, const QString& nombre) {
    return t.Campo(IndiceExigido(t, nombre));
}

// The stored row is no longer as it was read: nothing of the save is written.
struct RegistroModificado {};
// The stored row was deleted by another workstation since it was read.
struct RegistroBorrado {};
// The new record's key was stored by another workstation after the check.
struct CodigoOcupado {};
// The new record's key is held by another workstation's save not yet
// committed, and the bar does not choose its codes.
struct CodigoRetenido {};

// How long a save whose writes met those of another workstation (a row it
// holds) is written again, after short pauses, before its error is shown;
// and a code another workstation holds, on a bar that does not choose its
// codes, waited for.
constexpr qint64 kEsperaGrabacionMs = 4000;
// A code stored again and again by faster workstations: tried this often
// before the save is given up.
constexpr int kIntentosCodigo = 500;

void PausaConcurrencia(int intento) {
    // A growing pause with some spread, so that racing workstations part.
    const int base = std::min(10 + intento * 5, 120);
    QThread::msleep(ulong(base + QRandomGenerator::global()->bounded(base)));
}

// Marks the current unit of work's post-commit steps with the bar's words.
struct EnUnidad {
    db::UnidadTrabajo*& destino;
    EnUnidad(db::UnidadTrabajo*& d, db::UnidadTrabajo& u) : destino(d) { destino = &u; }
    ~EnUnidad() { destino = nullptr; }
};

// The text of the exception being handled, for the message dialog.
QString TextoExcepcionActual() {
    try {
        throw;
    } catch (const db::ErrorBD& e) {
        return e.Mensaje();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Error no identificado");
    }
}

// A step after the commit: the record is stored whatever the step does; a
// failure is shown with its own first line and the steps after it still run.
template <class F>
void PasoPosterior(const QString& aviso, F&& paso) {
    try {
        paso();
    } catch (...) {
        ui::Avisos().Aviso(aviso, TextoExcepcionActual());
    }
}

// Columns whose stored value the save compares with the value read.
bool ColumnaComparable(const db::DefCampo& c) {
    switch (c.Tipo) {
    case db::TipoDato::Entero:
    case db::TipoDato::EnteroLargo:
    case db::TipoDato::Real:
    case db::TipoDato::Decimal:
    case db::TipoDato::Texto: return true;
    default: return false;
    }
}

}  // namespace

// ---- the checks ----------------------------------------------------------------------

QList<QWidget*> TBarra::ControlesObligatoriosVacios() const {
    QList<QWidget*> r;
    for (ControlEnlazado* c : ControlesEnlazados({TeEdit, TeRuta, TeIban, TeConsulta}))
        if (c->Obligatorio && c->TextoControl().trimmed().isEmpty()) r << c->Control();
    return r;
}

bool TBarra::LineaConDatos() const {
    const int nk = NumeroClaves();
    const auto esClave = [&](QWidget* w) {
        for (int k = 1; k <= nk; ++k)
            if (claves[size_t(k)] == w) return true;
        return false;
    };
    // What the user sees: an empty number or amount field holds the value 0,
    // which is no data on a line.
    for (ControlEnlazado* c : ControlesEnlazados({TeEdit, TeConsulta, TeRuta, TeIban, TeMemo}))
        if (!esClave(c->Control()) && !c->Field.isEmpty() && !c->TextoControl().trimmed().isEmpty()) return true;
    return false;
}

bool TBarra::PuedeGrabarse() const { return FicheroDataSet || TablaAcceso() || EsBarraTemporal(); }

bool TBarra::ComprobarCodigoNuevo(bool& Preguntado, int& Asignado) {
    db::TTablaBD* t = TablaAcceso();
    if (!t) return true;
    const int n = NumeroClaves();
    if (n == 0) return true;
    const QStringList clave = t->CamposClave().mid(0, n);
    QVariantList valores;
    for (int k = 1; k <= n; ++k)
        valores << db::ConvertirValor(ValorCampoClave(claves[size_t(k)]), CampoTabla(*t, clave.value(k - 1)));
    QVariantList fila;
    const bool ocupado = t->Conexion().LeerPrimeraFila(
        "SELECT " + clave.value(0) + " FROM " + t->Tabla() + " WHERE " + Condiciones(clave), valores, fila);
    if (!ocupado) return true;
    const QString linea1 = QStringLiteral("Un registro con ese código ha sido grabado desde otro terminal");
    if (!Ultimo) {
        ui::Avisos().Aviso(linea1, QStringLiteral("Deberá asignar un nuevo código"));
        return false;
    }
    if (!Preguntado) {
        if (!ui::Avisos().Confirmar(linea1, QStringLiteral("¿Desea que el programa localice otro código?"), true))
            return false;
        Preguntado = true;
    }
    PonerCodigo(claves[size_t(n)], SiguienteClave());
    const int nuevo = ValorCampoClave(claves[size_t(n)]).toInt();
    RenumerarCodigo(nuevo);
    // Said once the save has committed, with the code it took.
    Asignado = nuevo;
    return true;
}

void TBarra::RenumerarCodigo(int nuevo) {
    const int n = NumeroClaves();
    if (n == 0) return;
    PonerCodigo(claves[size_t(n)], nuevo);
    for (int d = 1; d <= MaxDetalles; ++d) {
        TBarra* r = BarraRelacionada[size_t(d)];
        if (!r) continue;
        if (n <= 5 && r->claves[size_t(n)]) AsignarValorCampo(r->claves[size_t(n)], nuevo);
        db::TTablaMemoria* datos = FicheroDetalle[size_t(d)].get();
        if (!datos || datos->FieldCount() <= n) continue;
        // The lines are renumbered one by one, each found by its old key.
        std::vector<db::TBookmark> filas;
        const bool filtrado = datos->Filtrado();
        datos->SetFiltrado(false);
        for (datos->First(); !datos->Eof(); datos->Next()) filas.push_back(datos->Bookmark());
        for (const db::TBookmark& b : filas) {
            if (!datos->GotoBookmark(b)) continue;
            datos->Edit();
            datos->SetValor(n - 1, nuevo);
            datos->Post();
        }
        datos->SetFiltrado(filtrado);
    }
}

// ---- the master row ---------------------------------------------------------------------

void TBarra::EscribirMaestro() {
    leido_.Comprobado = false;
    const int n = NumeroClaves();
    // The written controls: bound, not marked NoGrabar, in class order; the
    // first control of a column gives its value.
    QStringList columnas;
    QVariantList valores;
    const db::TDataSet* destino = FicheroDataSet ? static_cast<const db::TDataSet*>(FicheroDataSet)
                                                 : static_cast<const db::TDataSet*>(TablaAcceso());
    const auto anadir = [&](const QString& campo, const QVariant& valor) {
        if (campo.isEmpty() || campo.contains('_') || columnas.contains(campo, Qt::CaseInsensitive)) return;
        const int i = destino->IndiceCampo(campo);
        if (i < 0) return;
        columnas << destino->Campo(i).Nombre;
        valores << db::ConvertirValor(valor, destino->Campo(i));
    };
    // Paths and bank accounts are texts whatever their column; memos go with
    // the row as bound values: any number of them, any length.
    for (ControlEnlazado* c : ControlesEnlazados({TeEdit, TeRuta, TeIban, TeConsulta, TeMemo}))
        if (!c->NoGrabar && c->Escribible()) anadir(c->Field, c->ValorControl());

    if (FicheroDataSet) {
        db::TTablaMemoria& d = *FicheroDataSet;
        const QString indice = d.IndiceActivo();
        bool encontrado = false;
        if (!Insertar) {
            QVariantList clave;
            for (int k = 1; k <= n; ++k) clave << ValorCampoClave(claves[size_t(k)]);
            QStringList campos;
            for (int k = 0; k < n && k < d.FieldCount(); ++k) campos << d.Campo(k).Nombre;
            d.SetIndiceActivo(QString());
            encontrado = d.Locate(campos, clave);
        }
        // A stored row that is gone is written again, never over another row.
        if (encontrado)
            d.Edit();
        else
            d.Append();
        for (int i = 0; i < columnas.size(); ++i) d.SetValor(columnas[i], valores[i]);
        d.Post();
        if (!indice.isEmpty()) d.SetIndiceActivo(indice);
        return;
    }

    db::TTablaBD& t = *TablaAcceso();
    db::TConexion& con = t.Conexion();
    const QStringList clave = t.CamposClave().mid(0, n);
    QVariantList valoresClave;
    for (int k = 1; k <= n; ++k)
        valoresClave << db::ConvertirValor(ValorCampoClave(claves[size_t(k)]), CampoTabla(t, clave.value(k - 1)));
    bool existe = false;
    if (!Insertar && !clave.isEmpty()) {
        QVariantList fila;
        existe = con.LeerPrimeraFila("SELECT " + clave.value(0) + " FROM " + t.Tabla() + " WHERE " + Condiciones(clave),
                                     valoresClave, fila);
    }
    if (existe) {
        if (columnas.isEmpty()) return;
        // A column is written only when it still holds the value read (or
        // already the value written): a change another workstation made
        // meanwhile is never lost, the row then matches nothing.
        QString donde = " WHERE " + Condiciones(clave);
        QVariantList condicion = valoresClave;
        leido_.Comprobado = leido_.Valido && leido_.Clave == valoresClave;
        const auto igual = [&](const QString& columna, const QVariant& valor) {
            if (db::EsValorNulo(valor)) return columna + " IS NULL";
            condicion << valor;
            return columna + "=?";
        };
        for (int i = 0; leido_.Comprobado && i < columnas.size(); ++i) {
            const int j = int(leido_.Columnas.indexOf(columnas[i]));
            if (j < 0) continue;
            donde += " AND (" + igual(columnas[i], leido_.Valores.value(j));
            donde += " OR " + igual(columnas[i], valores[i]) + ")";
        }
        QStringList set;
        for (const QString& c : columnas) set << c + "=?";
        const int cambiadas = con.Ejecutar("UPDATE " + t.Tabla() + " SET " + set.join(',') + donde, valores + condicion);
        if (leido_.Comprobado && cambiadas == 0) throw RegistroModificado{};
    } else {
        // A stored record read from its row that another workstation deleted
        // meanwhile is not brought back: nothing of the save is written.
        if (!Insertar && leido_.Valido && leido_.Clave == valoresClave) throw RegistroBorrado{};
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i) marcas << "?";
        const QString sql =
            "INSERT INTO " + t.Tabla() + " (" + columnas.join(',') + ") VALUES (" + marcas.join(',') + ")";
        if (!Insertar || n == 0) {
            con.Ejecutar(sql, valores);
        } else {
            // The key checked free before the transaction may have been taken
            // since by another workstation. Stored: the question is asked
            // outside the transaction (once: after its Yes the code is passed
            // here). Held by its save, not committed: a bar that chooses its
            // codes takes the first one free above it (past a block of held
            // codes at once) without a word until it has committed; another
            // bar waits for it.
            QWidget* campo = claves[size_t(n)];
            const int k = int(columnas.indexOf(clave.value(n - 1)));
            const db::DefCampo& c = CampoTabla(t, clave.value(n - 1));
            const int pedido = ValorCampoClave(campo).toInt();
            const bool elige = Ultimo && k >= 0 && pedido > 0 && c.Tipo != db::TipoDato::Real &&
                               c.Tipo != db::TipoDato::Decimal;
            // A refusal of the code asked for: stored, or held by a bar that
            // does not choose its codes, leaves the transaction.
            const auto rechazado = [&](const db::ErrorBD& e) {
                if (!db::EsClaveOcupada(e)) return;
                QVariantList fila;
                if (con.LeerPrimeraFila("SELECT " + clave.value(0) + " FROM " + t.Tabla() + " WHERE " + Condiciones(clave),
                                        valoresClave, fila)) {
                    if (!elige || !codigoPreguntado_) throw CodigoOcupado{};
                    return;
                }
                if (!elige) throw CodigoRetenido{};
            };
            if (!elige) {
                try {
                    con.Ejecutar(sql, valores);
                } catch (const db::ErrorBD& e) {
                    rechazado(e);
                    throw;
                }
            } else {
                const auto insertar = [&](int codigo) {
                    if (codigo != pedido) {
                        PonerCodigo(campo, codigo);
                        valores[k] = db::ConvertirValor(ValorCampoClave(campo), c);
                    }
                    try {
                        con.Ejecutar(sql, valores);
                    } catch (const db::ErrorBD& e) {
                        if (codigo == pedido) rechazado(e);
                        throw;
                    }
                };
                try {
                    const int tomado = InsertarConNumeroLibre(&con, pedido, [this] { return SiguienteClave(); }, insertar);
                    if (tomado != pedido) {
                        RenumerarCodigo(tomado);
                        codigoTomado_ = tomado;
                    }
                } catch (...) {
                    PonerCodigo(campo, pedido);
                    throw;
                }
            }
        }
    }
    t.Refrescar();
}

void TBarra::AnotarLeido() {
    leido_ = {};
    db::TTablaBD* t = TablaAcceso();
    if (!t || FicheroDataSet || EsBarraTemporal()) return;
    const int n = NumeroClaves();
    const QStringList clave = t->CamposClave().mid(0, n);
    if (n == 0 || clave.size() < n) return;
    try {
        Leido l;
        for (int k = 1; k <= n; ++k)
            l.Clave << db::ConvertirValor(ValorCampoClave(claves[size_t(k)]), CampoTabla(*t, clave.value(k - 1)));
        for (int i = 0; i < t->FieldCount(); ++i)
            if (!clave.contains(t->Campo(i).Nombre, Qt::CaseInsensitive) && ColumnaComparable(t->Campo(i)))
                l.Columnas << t->Campo(i).Nombre;
        if (l.Columnas.isEmpty()) return;
        l.Valido = t->Conexion().LeerPrimeraFila("SELECT " + l.Columnas.join(',') + " FROM " + t->Tabla() + " WHERE " +
                                                     Condiciones(clave),
                                                 l.Clave, l.Valores);
        if (!l.Valido) return;
        for (int d = 1; d <= MaxDetalles; ++d) l.Lineas[size_t(d)] = LineasGuardadas(d);
        leido_ = std::move(l);
    } catch (const db::ErrorBD&) {
        // The record on screen was read; without its stored values the save
        // writes it by its key alone.
        leido_ = {};
    }
}

std::optional<std::vector<QVariantList>> TBarra::LineasGuardadas(int NumeroDetalle) {
    TBarra* r = BarraRelacionada[size_t(NumeroDetalle)];
    db::TTablaBD* t = r && !r->NoGrabarDetalle ? r->TablaAcceso() : nullptr;
    const int n = NumeroClaves();
    if (!t || n == 0) return std::nullopt;
    const QStringList clave = t->CamposClave();
    if (clave.size() < n) return std::nullopt;
    QVariantList valores;
    for (int k = 1; k <= n; ++k)
        valores << db::ConvertirValor(ValorCampoClave(claves[size_t(k)]), CampoTabla(*t, clave.value(k - 1)));
    QStringList columnas;
    for (int i = 0; i < t->FieldCount(); ++i)
        if (ColumnaComparable(t->Campo(i))) columnas << t->Campo(i).Nombre;
    return t->Conexion().LeerFilas("SELECT " + columnas.join(',') + " FROM " + t->Tabla() + " WHERE " +
                                       Condiciones(clave.mid(0, n)) + " ORDER BY " + clave.join(','),
                                   valores);
}

// ---- the lines ----------------------------------------------------------------------------

void TBarra::BorradoLineasDetalle(int NumeroDetalle) {
    if (NumeroDetalle < 1 || NumeroDetalle > MaxDetalles) return;
    TBarra* r = BarraRelacionada[size_t(NumeroDetalle)];
    if (!r) return;
    db::TTablaBD* t = r->TablaAcceso();
    if (!t) return;  // in-memory and work-store details are not written here
    const int n = NumeroClaves();
    const QStringList clave = t->CamposClave().mid(0, n);
    QVariantList valores;
    for (int k = 1; k <= n; ++k) {
        const QVariant v = ValorCampoClave(claves[size_t(k)]);
        if (!TieneValor(v) || clave.size() < k)
            throw db::ErrorBD(QStringLiteral("No se pueden borrar las líneas de un registro sin su clave completa"));
        valores << db::ConvertirValor(v, CampoTabla(*t, clave.value(k - 1)));
    }
    if (clave.isEmpty())
        throw db::ErrorBD(QStringLiteral("No se pueden borrar las líneas de un registro sin su clave completa"));
    t->Conexion().Ejecutar("DELETE FROM " + t->Tabla() + " WHERE " + Condiciones(clave), valores);
}

void TBarra::GrabacionDetalle(int NumeroDetalle) {
    if (NumeroDetalle < 1 || NumeroDetalle > MaxDetalles) return;
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    TBarra* r = BarraRelacionada[size_t(NumeroDetalle)];
    db::TTablaMemoria* d = FicheroDetalle[size_t(NumeroDetalle)].get();
    if (!r || !d || !r->TablaAcceso()) return;
    db::TTablaBD& t = *r->TablaAcceso();
    // The lines are rewritten only when they are still as they were read.
    if (leido_.Comprobado && leido_.Lineas[size_t(NumeroDetalle)] &&
        LineasGuardadas(NumeroDetalle) != leido_.Lineas[size_t(NumeroDetalle)])
        throw RegistroModificado{};
    BorradoLineasDetalle(NumeroDetalle);
    d->SetFiltrado(false);
    // Every column of the detail file the data set holds, memos included;
    // the linked columns are the screen's only.
    QStringList columnas;
    std::vector<int> origen;
    std::vector<const db::DefCampo*> tipos;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const int j = d->IndiceCampo(t.Campo(i).Nombre);
        if (j < 0 || t.Campo(i).Nombre.contains('_')) continue;
        columnas << t.Campo(i).Nombre;
        origen.push_back(j);
        tipos.push_back(&t.Campo(i));
    }
    if (columnas.isEmpty()) return;
    // The lines belong to the record on screen: its key heads every line.
    const int n = NumeroClaves();
    std::vector<QVariant> maestro(size_t(columnas.size()));
    std::vector<bool> fijado(size_t(columnas.size()), false);
    const QStringList clave = t.CamposClave();
    for (int k = 1; k <= n && k <= clave.size(); ++k) {
        const int i = int(columnas.indexOf(clave[k - 1]));
        if (i < 0) continue;
        maestro[size_t(i)] = ValorCampoClave(claves[size_t(k)]);
        fijado[size_t(i)] = true;
    }
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i) marcas << "?";
    const QString sql =
        "INSERT INTO " + t.Tabla() + " (" + columnas.join(',') + ") VALUES (" + marcas.join(',') + ")";
    auto cursor = d->ClonarCursor();
    cursor->SetFiltrado(false);
    // The lines' attachment controls, looked up once for every line.
    const QList<TImagen*> imagenes = r->ImagenesBarra();
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        QVariantList valores;
        for (int i = 0; i < columnas.size(); ++i)
            valores << db::ConvertirValor(fijado[size_t(i)] ? maestro[size_t(i)] : cursor->Valor(origen[size_t(i)]),
                                          *tipos[size_t(i)]);
        t.Conexion().Ejecutar(sql, valores);
        if (imagenes.isEmpty() || !app) continue;
        QVariantList clavesLinea;
        for (int k = 0; k < clave.size(); ++k) {
            const int i = int(columnas.indexOf(clave[k]));
            clavesLinea << (i >= 0 ? valores[i] : QVariant());
        }
        for (TImagen* img : imagenes)
            for (const char* ext : {".JPG", ".PDF", ".XLS", ".XLSX", ".DOC", ".DOCX"})
                adjuntosPendientes << NombreAdjunto(app->BDatos, img->Field, clavesLinea) + QLatin1String(ext);
    }
}

// ---- the log ------------------------------------------------------------------------------

void TBarra::RegistrarOperacionRegistro(int Tipo, int FicheroOperacion, const QStringList& Claves) {
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    if (!app || !app->HayVKTComun || app->NumeroUsuario < 0) return;
    // One reading of the clock gives the date and the time.
    const QDateTime ahora = QDateTime::currentDateTime();
    QStringList campos{"FEC", "HOR", "USU", "BDAT", "OPE", "APL", "FIC"};
    QVariantList valores{ahora.date().toString(QStringLiteral("yyyyMMdd")).toInt(),
                         MinutosDelDia(ahora.time().hour(), ahora.time().minute()),
                         app->NumeroUsuario,
                         app->BDatos,
                         Tipo,
                         app->Aplicacion,
                         FicheroOperacion};
    for (int i = 0; i < 6; ++i) {
        campos << QStringLiteral("CLA%1").arg(i + 1);
        valores << Claves.value(i);
    }
    AnadirEntradaRegistro(*app, kFicheroRegistroOperaciones, campos, valores);
}

// ---- the save -----------------------------------------------------------------------------

// The user's rights on the form's files, read again on every road that
// writes (key, button, form code); a refusal is shown and stops the operation.
bool TBarra::ConDerecho(OperacionDerecho op) {
    return ConDerecho(op, FicherosDerechos ? FicherosDerechos() : std::vector<int>{Fichero});
}

bool TBarra::ConDerecho(OperacionDerecho op, const std::vector<int>& ficheros) {
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    if (!app) return true;
    for (const int f : ficheros)
        if (f != 0 && !DerechoPermitido(*app, f, op)) {
            ui::Avisos().Aviso(AvisoSinDerecho(op), AvisoSinDerechoDetalle());
            return false;
        }
    return true;
}

bool TBarra::Grabacion() {
    if (!ConDerecho(OperacionDerecho::Grabar)) return false;
    return GrabacionConDerecho();
}

bool TBarra::GrabacionBorrado() {
    if (!ConDerecho(OperacionDerecho::Borrar)) return false;
    return GrabacionConDerecho();
}

bool TBarra::GrabacionConDerecho() {
    Cursor cursor;
    const bool leyendo = estaLeyendo;
    try {
        return GrabacionInterna();
    } catch (const RechazoGrabacion& r) {
        // A rule of the form's writes: its own words.
        estaLeyendo = leyendo;
        ui::Avisos().Aviso(r.Linea1, r.Linea2);
    } catch (const RegistroModificado&) {
        estaLeyendo = leyendo;
        ui::Avisos().Aviso(QStringLiteral("El registro ha sido modificado desde otro terminal"), QString());
    } catch (const RegistroBorrado&) {
        estaLeyendo = leyendo;
        ui::Avisos().Aviso(QStringLiteral("El registro ha sido borrado desde otro terminal"), QString());
    } catch (const CodigoOcupado&) {
        // Other workstations kept taking every new code: the form keeps what
        // was typed and the user chooses the code.
        estaLeyendo = leyendo;
        ui::Avisos().Aviso(QStringLiteral("Un registro con ese código ha sido grabado desde otro terminal"),
                           QStringLiteral("Deberá asignar un nuevo código"));
    } catch (...) {
        // Any failure before the commit: the guard has undone every write
        // and the form keeps what was typed.
        estaLeyendo = leyendo;
        ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar el registro"), TextoExcepcionActual());
    }
    return false;
}

bool TBarra::GrabacionInterna() {
    adjuntosPendientes.clear();
    if (cuaderno && !NoCambiarPagina && cuaderno->currentIndex() != 0) cuaderno->setCurrentIndex(0);
    SalirDelCampoActivo(ui::FormularioDe(this));
    estaLeyendo = true;
    struct Fin {
        bool& f;
        ~Fin() { f = false; }
    } fin{estaLeyendo};

    const QList<QWidget*> faltan = ControlesObligatoriosVacios();
    if (!faltan.isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Faltan datos para grabar registro"), QString());
        FocoControl(faltan.first());
        return false;
    }
    // A line typed on a detail bar and not stored yet is stored now, or
    // reported when it lacks data: it is never dropped without a word.
    for (int n = 1; n <= MaxDetalles; ++n) {
        TBarra* r = BarraRelacionada[size_t(n)];
        if (!r || r->NoGrabarDetalle || !FicheroDetalle[size_t(n)]) continue;
        const int nk = r->NumeroClaves();
        if (!r->Insertar || !LineaTecleada(*r)) continue;
        QList<QWidget*> faltaLinea = r->ControlesObligatoriosVacios();
        for (int k = nk; k >= 1; --k)
            if (!TieneValor(ValorCampoClave(r->claves[size_t(k)]))) faltaLinea.prepend(r->claves[size_t(k)]);
        if (!faltaLinea.isEmpty()) {
            ui::Avisos().Aviso(QStringLiteral("Faltan datos para grabar la línea"), SitioLinea(*r));
            FocoControl(faltaLinea.first());
            return false;
        }
        estaLeyendo = false;
        r->SalidaCampoDetalle(r, false);
        estaLeyendo = true;
    }

    if (NoLeer) Insertar = false;
    if (!PuedeGrabarse()) {
        // Nothing can be written: the save must not look done.
        ui::Avisos().Aviso(QStringLiteral("No se puede grabar el registro"),
                           QStringLiteral("El fichero ") + QString::number(Fichero) + QStringLiteral(" no está abierto"));
        return false;
    }

    // Every question and the form's veto come before the first write: no
    // transaction waits for the user.
    bool preguntado = false;
    int asignado = 0;
    if (Insertar && !FicheroDataSet && !ComprobarCodigoNuevo(preguntado, asignado)) return false;
    bool vetado = false;
    if (OnPreguntasGrabar) OnPreguntasGrabar(this, vetado);
    if (vetado) return false;
    if (OnAntesdeGrabar) OnAntesdeGrabar(this, vetado);
    if (vetado) return false;

    std::array<QVariant, MaxClaves + 1> guardados;
    QStringList textos;
    // Waits for another workstation's save: the user is told after a moment
    // (the wait cursor is on), and the wait is short.
    QElapsedTimer espera;
    ui::AvisoEspera aviso;
    const auto esperar = [&](int intento) {
        if (!espera.isValid()) espera.start();
        if (espera.elapsed() >= db::TConexion::kAvisoEsperaMs) aviso.Mostrar();
        PausaConcurrencia(intento);
        return espera.elapsed() < kEsperaGrabacionMs;
    };
    codigoTomado_ = 0;
    int intentoCodigo = 0;
    for (int intento = 1;; ++intento) {
        try {
            codigoPreguntado_ = preguntado;
            EscrituraGrabacion(guardados, textos);
            break;
        } catch (const CodigoOcupado&) {
            // Rolled back: the question of a code stored meanwhile is asked
            // outside the transaction, and the save is written again.
            if (++intentoCodigo >= kIntentosCodigo) throw;
            if (!ComprobarCodigoNuevo(preguntado, asignado)) return false;
        } catch (const CodigoRetenido&) {
            // Another workstation's save holds the code this bar does not
            // choose: it commits (the code is then stored) or rolls back.
            if (!esperar(intento)) {
                ui::Avisos().Aviso(QString::fromUtf8("Otro puesto está grabando un registro con ese código"),
                                   QString::fromUtf8("Inténtelo de nuevo dentro de unos momentos"));
                return false;
            }
            if (!ComprobarCodigoNuevo(preguntado, asignado)) return false;
        } catch (const db::ErrorBD& e) {
            // Writes that met another workstation's (a row it holds): rolled
            // back, they are made again from the start. A bar kept in memory
            // or in the work store has no other workstation, and its rows are
            // not undone by a rollback. A shared file's lock has been waited
            // for already.
            if (FicheroDataSet || EsBarraTemporal() || !db::EsConflictoConcurrencia(e)) throw;
            if (db::EsEsperaAgotada(e) || !esperar(intento))
                throw db::ErrorBD(QString::fromUtf8("Otro puesto está grabando este registro. Inténtelo de nuevo."));
        }
    }
    if (codigoTomado_ != 0) asignado = codigoTomado_;
    leido_ = {};
    if (asignado != 0)
        ui::Avisos().Aviso(QStringLiteral("El programa ha asignado como nuevo código el número ") + QString::number(asignado),
                           QString());

    // Stored: the save has succeeded. The attachments, the web queue and the
    // log follow, each on its own; a failure of one is shown and the form
    // still moves on to the next record.
    const QString hecho = QStringLiteral("El registro se ha grabado, pero ");
    PasoPosterior(hecho + QStringLiteral("no se han podido guardar sus documentos"), [&] {
        QVariantList v;
        for (int k = 1; k <= MaxClaves; ++k) v << guardados[size_t(k)];
        for (TImagen* i : ControlesBarra<TImagen>())
            if (i->Barra == Tag && !i->Field.isEmpty() && i->Modificado) i->GrabarImagen(v[0], v[1], v[2], v[3], v[4], v[5]);
        GuardarAdjuntosLineas();
    });
    PasoPosterior(hecho + QStringLiteral("no se ha podido preparar el siguiente"), [&] {
        Inicializar(false, false);
        PrepararSiguiente(guardados);
        ColocarFocoClave();
        RefrescarGridGuardado(guardados, true);
    });
    estaLeyendo = false;
    PasoPosterior(hecho + QStringLiteral("han fallado los procesos posteriores"), [&] {
        if (OnDespuesdeGrabar) OnDespuesdeGrabar(this);
    });
    return true;
}

void TBarra::EscrituraGrabacion(std::array<QVariant, MaxClaves + 1>& guardados, QStringList& textos) {
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    adjuntosPendientes.clear();
    db::UnidadTrabajo documento;
    documento.SetHecho(QStringLiteral("El registro se ha grabado, pero "));
    EnUnidad enUnidad(unidad_, documento);
    if (EsBarraTemporal()) {
        if (app && app->ConexionTemporales) documento.Unir(app->ConexionTemporales.get());
    } else if (!FicheroDataSet) {
        documento.Unir(&TablaAcceso()->Conexion());
    }
    for (int n = 1; n <= MaxDetalles; ++n)
        if (TBarra* r = BarraRelacionada[size_t(n)]; r && !r->NoGrabarDetalle && r->TablaAcceso())
            documento.Unir(&r->TablaAcceso()->Conexion());
    if (OnAntesdeEscribir) OnAntesdeEscribir(this);
    // A work store is written by its own statement (the veto was asked above).
    if (EsBarraTemporal())
        GrabacionTemporalesSQLIte();
    else
        EscribirMaestro();

    textos.clear();
    for (int k = 1; k <= MaxClaves; ++k) {
        guardados[size_t(k)] = claves[size_t(k)] ? ValorCampoClave(claves[size_t(k)]) : QVariant();
        textos << (claves[size_t(k)] ? TextoClave(k) : QString());
    }
    if (EsMaestro())
        for (int n = 1; n <= MaxDetalles; ++n)
            if (TBarra* r = BarraRelacionada[size_t(n)]; r && !r->NoGrabarDetalle) GrabacionDetalle(n);
    if (OnOtrosProcesos) OnOtrosProcesos(this);
    if (OnGrabar) OnGrabar(this);
    AnotarOperacion(1, textos, documento.Hecho());
    documento.Confirmar();
}

void TBarra::AnotarOperacion(int Tipo, const QStringList& Textos, const QString& Hecho) {
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    if (!app) return;
    // The queue entry and the log line, each committed on its own once the
    // save or delete has committed: registered with its unit of work when
    // one is open (one message per kind, whatever the helpers queued), run
    // at once otherwise.
    const auto cola = [this, app, Tipo, Textos] {
        // One row, written at once when no unit of work is open (the step runs
        // after the save's commit); inside an enclosing unit it waits for that
        // unit's commit.
        app->SubirOperacionaWeb(Tipo, Fichero, Textos[0], Textos[1], Textos[2], Textos[3], Textos[4], Textos[5]);
    };
    const auto registro = [this, app, Tipo, Textos] {
        db::UnidadTrabajo t;
        if (app->HayVKTComun)
            if (db::TTablaBD* tabla = TablaDeFichero(app, kFicheroRegistroOperaciones)) t.Unir(&tabla->Conexion());
        RegistrarOperacionRegistro(Tipo, Fichero, Textos);
        t.Confirmar();
    };
    const QString avisoCola = QStringLiteral("no se ha podido anotar para la web");
    const QString avisoRegistro = QStringLiteral("no se ha podido anotar en el registro de operaciones");
    if (unidad_) {
        unidad_->Despues(cola, avisoCola);
        unidad_->Despues(registro, avisoRegistro);
        return;
    }
    PasoPosterior(Hecho + avisoCola, cola);
    PasoPosterior(Hecho + avisoRegistro, registro);
}

void TBarra::PrepararSiguiente(const std::array<QVariant, MaxClaves + 1>& g) {
    const int total = NumeroClaves();
    for (int k = 2; k <= total; ++k) {
        if (k == 2) AsignarValorCampo(claves[1], g[1]);
        if (k >= 3 && k <= 5) {
            AsignarValorCampo(claves[size_t(k - 1)], g[size_t(k - 1)]);
            PonerClaveRelacionadas(k - 1, g[size_t(k - 1)]);
        }
        if (k == 6) AsignarValorCampo(claves[5], g[5]);
    }
    if (total == 6) {
        estaLeyendo = false;
        LecturaMaestro();
        estaLeyendo = true;
    } else if (total >= 2 && Ultimo) {
        // The number offered is the first free one; another workstation may
        // store it between the lookup and the read, and the form then offers
        // the next free number: the user asked for a new record, never for
        // that workstation's.
        for (int intento = 1;; ++intento) {
            PonerCodigo(claves[size_t(total)], SiguienteClave());
            estaLeyendo = false;
            LecturaMaestro();
            estaLeyendo = true;
            if (Insertar || intento >= kIntentosCodigo) break;
        }
    }
}

void TBarra::RefrescarGridGuardado(const std::array<QVariant, MaxClaves + 1>& g, bool Posicionar) {
    if (!grid || FicheroDataSet) return;
    const int total = NumeroClaves();
    AbrirGrid(CondicionRejilla(CondicionesClaves(std::clamp(total - 1, 0, 4)), Prefijo()));
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    if (!Posicionar || !QueryComun || total > 4 || total == 0 || (app && app->PuestoRemoto)) return;
    QStringList campos;
    QVariantList valores;
    for (int k = 1; k <= total; ++k) {
        QString campo = CampoEnlazado(claves[size_t(k)]);
        if (campo.isEmpty())
            if (auto* e = dynamic_cast<TEntrada*>(claves[size_t(k)])) campo = e->Field;
        campos << campo;
        valores << g[size_t(k)];
    }
    if (QueryComun->Locate(campos, valores, db::loSinMayusculas | db::loParcial)) grid->SeguirDataSet();
}

// ---- the delete ---------------------------------------------------------------------------

bool TBarra::BorradoMaestro(bool Confirmar) {
    if (!ConDerecho(OperacionDerecho::Borrar)) return false;
    Cursor cursor;
    try {
        return BorradoMaestroInterno(Confirmar);
    } catch (const RegistroBorrado&) {
        estaLeyendo = false;
        ui::Avisos().Aviso(QStringLiteral("El registro ha sido borrado desde otro terminal"), QString());
    } catch (...) {
        // Any failure before the commit: nothing is deleted.
        estaLeyendo = false;
        ui::Avisos().Aviso(QStringLiteral("No se ha podido borrar el registro"), TextoExcepcionActual());
    }
    return false;
}

bool TBarra::BorradoMaestroInterno(bool Confirmar) {
    SalirDelCampoActivo(ui::FormularioDe(this));
    if (Confirmar &&
        !ui::Avisos().Confirmar(QStringLiteral("¿Está seguro que desea borrar el registro?"), QString(), false))
        return false;
    bool vetado = false;
    if (OnAntesdeBorrar) OnAntesdeBorrar(this, vetado);
    if (vetado) return false;
    if (cuaderno && cuaderno->currentIndex() != 0) cuaderno->setCurrentIndex(0);
    estaLeyendo = true;
    struct Fin {
        bool& f;
        ~Fin() { f = false; }
    } fin{estaLeyendo};

    const int total = NumeroClaves();
    std::array<QVariant, MaxClaves + 1> g;
    QStringList textos;
    for (int k = 1; k <= MaxClaves; ++k) {
        if (claves[size_t(k)]) g[size_t(k)] = ValorCampoClave(claves[size_t(k)]);
        textos << (claves[size_t(k)] ? TextoClave(k) : QString());
    }
    if (total == 0) throw db::ErrorBD(QStringLiteral("No se puede borrar un registro sin clave"));
    for (int k = 1; k <= total; ++k)
        if (!TieneValor(g[size_t(k)])) throw db::ErrorBD(QStringLiteral("No se puede borrar un registro sin su clave completa"));

    db::UnidadTrabajo documento;
    documento.SetHecho(QStringLiteral("El registro se ha borrado, pero "));
    EnUnidad enUnidad(unidad_, documento);
    if (!FicheroDataSet && TablaAcceso()) documento.Unir(&TablaAcceso()->Conexion());
    for (int n = 1; n <= MaxDetalles; ++n)
        if (TBarra* r = BarraRelacionada[size_t(n)]; r && !r->NoGrabarDetalle && r->TablaAcceso())
            documento.Unir(&r->TablaAcceso()->Conexion());

    if (!NoBorrarMaestro) {
        bool encontrado = false;
        if (FicheroDataSet) {
            QStringList campos;
            QVariantList valores;
            for (int k = 0; k < total && k < FicheroDataSet->FieldCount(); ++k) {
                campos << FicheroDataSet->Campo(k).Nombre;
                valores << g[size_t(k + 1)];
            }
            encontrado = FicheroDataSet->Locate(campos, valores);
            if (encontrado) FicheroDataSet->Delete();
        } else if (db::TTablaBD* t = TablaAcceso()) {
            const QStringList clave = t->CamposClave().mid(0, total);
            if (clave.size() < total) throw db::ErrorBD(QStringLiteral("No se puede borrar un registro sin su clave completa"));
            QVariantList valores;
            for (int k = 1; k <= total; ++k) valores << db::ConvertirValor(g[size_t(k)], CampoTabla(*t, clave[k - 1]));
            QVariantList fila;
            const QString donde = " WHERE " + Condiciones(clave);
            encontrado = t->Conexion().LeerPrimeraFila("SELECT " + clave[0] + " FROM " + t->Tabla() + donde, valores, fila);
            if (encontrado) t->Conexion().Ejecutar("DELETE FROM " + t->Tabla() + donde, valores);
        }
        // Shown once the transaction is rolled back.
        if (!encontrado) throw RegistroBorrado{};
    }
    if (EsMaestro())
        for (int n = 1; n <= MaxDetalles; ++n)
            if (TBarra* r = BarraRelacionada[size_t(n)]; r && !r->NoGrabarDetalle) BorradoLineasDetalle(n);
    if (OnBorrar) OnBorrar(this);
    AnotarOperacion(2, textos, documento.Hecho());
    documento.Confirmar();
    leido_ = {};

    // Deleted: the delete has succeeded; what follows reports its own failures.
    const QString hecho = QStringLiteral("El registro se ha borrado, pero ");
    if (!NoBorrarMaestro)
        PasoPosterior(hecho + QStringLiteral("no se han podido borrar sus documentos"), [&] {
            for (TImagen* i : ControlesBarra<TImagen>())
                if (i->Barra == Tag && !i->Field.isEmpty()) i->BorrarImagen(g[1], g[2], g[3], g[4], g[5], g[6]);
        });
    PasoPosterior(hecho + QStringLiteral("no se ha podido preparar el siguiente"), [&] { PrepararTrasBorrado(g); });
    estaLeyendo = false;
    PasoPosterior(hecho + QStringLiteral("han fallado los procesos posteriores"), [&] {
        if (OnDespuesdeBorrar) OnDespuesdeBorrar(this);
    });
    return true;
}

void TBarra::PrepararTrasBorrado(const std::array<QVariant, MaxClaves + 1>& g) {
    const int total = NumeroClaves();
    if (db::TTablaBD* t = TablaAcceso()) t->Refrescar();
    Inicializar(false, false);
    for (int k = 1; k < total && k <= 5; ++k) {
        if (k == 1) {
            FocoControl(claves[1]);
            AsignarValorCampo(claves[1], g[1]);
            estaLeyendo = false;
            SalidaCampoClave(1, this);
            estaLeyendo = true;
        } else if (k <= 4) {
            AsignarValorCampo(claves[size_t(k)], g[size_t(k)]);
            PonerClaveRelacionadas(k, g[size_t(k)]);
        } else {
            AsignarValorCampo(claves[5], g[5]);
        }
    }
    if (total >= 2 && claves[size_t(total)]) {
        // The last key stays empty for the user to type.
        if (auto* e = ComoEntradaG(claves[size_t(total)])) e->SetText(QString());
        else if (auto* c = ComoConsultaG(claves[size_t(total)])) c->SetText(QString());
    }
    ColocarFocoClave();
    RefrescarGridGuardado(g, false);
}

// ---- the prepared line of a detail bar --------------------------------------

namespace {

const char* const kLineaPreparada = "vktLineaPreparada";

QString ClaveControl(const QWidget* w) { return QString::number(quintptr(w)); }

bool EsClave(const TBarra& b, const QWidget* w) {
    for (int k = 1; k <= b.NumeroClaves(); ++k)
        if (b.CampoClave(k) == w) return true;
    return false;
}

}  // namespace

void RecordarLineaPreparada(TBarra& Barra) {
    QVariantMap preparada;
    for (ControlEnlazado* c : Barra.ControlesEnlazados({TeEdit, TeConsulta, TeRuta, TeIban, TeMemo}))
        if (!c->Field.isEmpty()) preparada.insert(ClaveControl(c->Control()), c->TextoControl().trimmed());
    Barra.setProperty(kLineaPreparada, preparada);
}

bool LineaTecleada(const TBarra& Barra) {
    const QVariantMap preparada = Barra.property(kLineaPreparada).toMap();
    bool tecleada = false, conocida = !preparada.isEmpty(), conDatos = false;
    for (ControlEnlazado* c : Barra.ControlesEnlazados({TeEdit, TeConsulta, TeRuta, TeIban, TeMemo})) {
        if (c->Field.isEmpty() || EsClave(Barra, c->Control())) continue;
        const QString texto = c->TextoControl().trimmed();
        conDatos = conDatos || !texto.isEmpty();
        const auto p = preparada.constFind(ClaveControl(c->Control()));
        if (p == preparada.cend()) conocida = false;
        else if (texto != p->toString()) tecleada = true;
    }
    // A line the bar never prepared, or whose fields it does not know, is
    // judged by what it shows, as a line leaving its last field is; a line
    // that shows nothing is none, whatever it was prepared with.
    return conDatos && (!conocida || tecleada);
}

// The caption of the notebook page that holds w; empty outside a notebook.
QString PaginaDe(const QWidget* w) {
    for (; w && w->parentWidget(); w = w->parentWidget())
        if (auto* c = qobject_cast<const QTabWidget*>(w->parentWidget()->parentWidget()))
            if (const int i = c->indexOf(const_cast<QWidget*>(w)); i >= 0) return c->tabText(i).remove(QLatin1Char('&')).trimmed();
    return QString();
}

QString SitioLinea(const TBarra& Barra) {
    QString pagina;
    if (QTabWidget* c = Barra.Cuaderno(); c && Barra.Pagina && c->indexOf(Barra.Pagina) >= 0)
        pagina = c->tabText(c->indexOf(Barra.Pagina)).remove(QLatin1Char('&')).trimmed();
    if (pagina.isEmpty())
        for (ControlEnlazado* c : Barra.ControlesEnlazados({TeEdit, TeConsulta, TeRuta, TeIban, TeMemo}))
            if (!EsClave(Barra, c->Control()) && !(pagina = PaginaDe(c->Control())).isEmpty()) break;
    QString sitio;
    if (!pagina.isEmpty()) sitio = QString::fromUtf8("Página \"%1\"").arg(pagina);
    const int nk = Barra.NumeroClaves();
    const QString linea = nk >= 1 ? ValorCampoClave(Barra.CampoClave(nk)).toString().trimmed() : QString();
    if (!linea.isEmpty() && linea != QLatin1String("0"))
        sitio += (sitio.isEmpty() ? QString::fromUtf8("Línea ") : QString::fromUtf8(", línea ")) + linea;
    return sitio;
}

}  // namespace vkt
