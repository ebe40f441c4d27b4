// The save and the delete of the master record of a record bar: the checks,
// the form's events, the master row, the lines of the detail bars, the
// web-upload queue and the record-operation log, all written as one
// transaction per connection with bound values.
#include <QApplication>
#include <QDateTime>
#include <QTabWidget>

#include "app/Usuarios.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Iban.h"
#include "controls/Imagen.h"
#include "controls/Memoria.h"
#include "controls/Ruta.h"
#include "data/SiguienteCodigo.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Derechos.h"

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
        if (QWidget* s = ui::SiguienteControlFormulario(f))
            s->setFocus(Qt::TabFocusReason);
        else
            f->clearFocus();
    } catch (const db::ErrorBD&) {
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

void Empezar(std::vector<db::TConexion*>& t, db::TConexion* c) {
    if (!c || std::find(t.begin(), t.end(), c) != t.end()) return;
    if (c->EnTransaccion()) return;  // the form's own transaction: it commits
    c->IniciarTransaccion();
    t.push_back(c);
}

void ConfirmarTodas(std::vector<db::TConexion*>& t) {
    for (db::TConexion* c : t) c->Confirmar();
    t.clear();
}

void Deshacer(std::vector<db::TConexion*>& t) {
    for (db::TConexion* c : t) try {
            if (c->EnTransaccion()) c->Deshacer();
        } catch (const db::ErrorBD&) {
        }
    t.clear();
}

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

}  // namespace

// ---- the checks ----------------------------------------------------------------------

QList<QWidget*> TBarra::ControlesObligatoriosVacios() const {
    using C = ControlEnlazado::Clase;
    QList<QWidget*> r;
    for (ControlEnlazado* c : ControlesEnlazados({C::Entrada, C::Ruta, C::Iban, C::Consulta}))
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
    using C = ControlEnlazado::Clase;
    for (ControlEnlazado* c : ControlesEnlazados({C::Entrada, C::Consulta, C::Ruta, C::Iban, C::Memoria}))
        if (!esClave(c->Control()) && !c->Field.isEmpty() && !c->TextoControl().trimmed().isEmpty()) return true;
    return false;
}

bool TBarra::PuedeGrabarse() const { return FicheroDataSet || TablaAcceso() || EsBarraTemporal(); }

bool TBarra::ComprobarCodigoNuevo() {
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
    if (!ui::Avisos().Confirmar(linea1, QStringLiteral("¿Desea que el programa localice otro código?"), true))
        return false;
    PonerCodigo(claves[size_t(n)], SiguienteClave());
    const int nuevo = ValorCampoClave(claves[size_t(n)]).toInt();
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
    ui::Avisos().Aviso(QStringLiteral("El programa ha asignado como nuevo código el número ") + QString::number(nuevo),
                       QString());
    return true;
}

// ---- the master row ---------------------------------------------------------------------

void TBarra::EscribirMaestro() {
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
    using C = ControlEnlazado::Clase;
    for (ControlEnlazado* c : ControlesEnlazados({C::Entrada, C::Ruta, C::Iban, C::Consulta, C::Memoria}))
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
        QStringList set;
        for (const QString& c : columnas) set << c + "=?";
        con.Ejecutar("UPDATE " + t.Tabla() + " SET " + set.join(',') + " WHERE " + Condiciones(clave),
                     valores + valoresClave);
    } else {
        // A new record, or a stored one another workstation deleted
        // meanwhile: the record on screen is inserted whole.
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i) marcas << "?";
        con.Ejecutar("INSERT INTO " + t.Tabla() + " (" + columnas.join(',') + ") VALUES (" + marcas.join(',') + ")",
                     valores);
    }
    t.Refrescar();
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
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        QVariantList valores;
        for (int i = 0; i < columnas.size(); ++i)
            valores << db::ConvertirValor(fijado[size_t(i)] ? maestro[size_t(i)] : cursor->Valor(origen[size_t(i)]),
                                          *tipos[size_t(i)]);
        t.Conexion().Ejecutar(sql, valores);
        const QList<TImagen*> imagenes = r->ImagenesBarra();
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

// The user's right on the bar's file, read again on every road that writes
// (key, button, form code); a refusal is shown and stops the operation.
static bool ConDerecho(TBarra& b, OperacionDerecho op) {
    TAplicacion* app = b.Aplicacion ? b.Aplicacion : ObtenerAplicacion();
    if (!app || b.Fichero == 0 || DerechoPermitido(*app, b.Fichero, op)) return true;
    ui::Avisos().Aviso(AvisoSinDerecho(op), AvisoSinDerechoDetalle());
    return false;
}

bool TBarra::Grabacion() {
    if (!ConDerecho(*this, OperacionDerecho::Grabar)) return false;
    std::vector<db::TConexion*> transacciones;
    bool resultado = false;
    {
        Cursor cursor;
        const bool leyendo = estaLeyendo;
        try {
            resultado = GrabacionInterna(transacciones);
        } catch (const db::ErrorBD& e) {
            Deshacer(transacciones);
            estaLeyendo = leyendo;
            ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar el registro"), e.Mensaje());
            return false;
        }
        Deshacer(transacciones);  // a stop before the commit writes nothing
    }
    return resultado;
}

bool TBarra::GrabacionInterna(std::vector<db::TConexion*>& tx) {
    adjuntosPendientes.clear();
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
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
        if (!r->LineaConDatos() || !r->Insertar) continue;
        QList<QWidget*> faltaLinea = r->ControlesObligatoriosVacios();
        for (int k = nk; k >= 1; --k)
            if (!TieneValor(ValorCampoClave(r->claves[size_t(k)]))) faltaLinea.prepend(r->claves[size_t(k)]);
        if (!faltaLinea.isEmpty()) {
            ui::Avisos().Aviso(QStringLiteral("Faltan datos para grabar la línea"), QString());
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
    if (EsBarraTemporal()) {
        if (app && app->ConexionTemporales) Empezar(tx, app->ConexionTemporales.get());
    } else if (!FicheroDataSet) {
        Empezar(tx, &TablaAcceso()->Conexion());
    }
    for (int n = 1; n <= MaxDetalles; ++n)
        if (TBarra* r = BarraRelacionada[size_t(n)]; r && !r->NoGrabarDetalle && r->TablaAcceso())
            Empezar(tx, &r->TablaAcceso()->Conexion());
    if (app && app->HayVKTComun) {
        if (db::TTablaBD* t = TablaDeFichero(app, kFicheroRegistroOperaciones)) Empezar(tx, &t->Conexion());
        if (!app->Servicios.SubirOperacionaWeb)
            if (db::TTablaBD* t = TablaDeFichero(app, kFicheroColaWeb)) Empezar(tx, &t->Conexion());
    }

    if (Insertar && !FicheroDataSet && !ComprobarCodigoNuevo()) return false;
    bool vetado = false;
    if (OnAntesdeGrabar) OnAntesdeGrabar(this, vetado);
    if (vetado) return false;
    // A work store is written by its own statement (the veto was asked above).
    if (EsBarraTemporal())
        GrabacionTemporalesSQLIte();
    else
        EscribirMaestro();

    std::array<QVariant, MaxClaves + 1> guardados;
    QStringList textos;
    for (int k = 1; k <= MaxClaves; ++k) {
        if (claves[size_t(k)]) guardados[size_t(k)] = ValorCampoClave(claves[size_t(k)]);
        textos << (claves[size_t(k)] ? TextoClave(k) : QString());
    }
    if (EsMaestro())
        for (int n = 1; n <= MaxDetalles; ++n)
            if (TBarra* r = BarraRelacionada[size_t(n)]; r && !r->NoGrabarDetalle) GrabacionDetalle(n);
    if (OnOtrosProcesos) OnOtrosProcesos(this);
    if (OnGrabar) OnGrabar(this);
    if (app) {
        app->SubirOperacionaWeb(1, Fichero, textos[0], textos[1], textos[2], textos[3], textos[4], textos[5]);
        RegistrarOperacionRegistro(1, Fichero, textos);
    }
    ConfirmarTodas(tx);
    GuardarAdjuntosLineas();

    // Written: the attachments follow the record, then the form is made
    // ready for the next one. A failure from here on is shown but the
    // record stays saved.
    try {
        QVariantList v;
        for (int k = 1; k <= MaxClaves; ++k) v << guardados[size_t(k)];
        for (TImagen* i : ControlesBarra<TImagen>())
            if (i->Barra == Tag && !i->Field.isEmpty() && i->Modificado) i->GrabarImagen(v[0], v[1], v[2], v[3], v[4], v[5]);
        Inicializar(false, false);
        PrepararSiguiente(guardados);
        ColocarFocoClave();
        RefrescarGridGuardado(guardados, true);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("El registro se ha grabado, pero no se ha podido preparar el siguiente"),
                           e.Mensaje());
    }
    estaLeyendo = false;
    if (OnDespuesdeGrabar) OnDespuesdeGrabar(this);
    return true;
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
        PonerCodigo(claves[size_t(total)], SiguienteClave());
        estaLeyendo = false;
        LecturaMaestro();
        estaLeyendo = true;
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
    if (!ConDerecho(*this, OperacionDerecho::Borrar)) return false;
    std::vector<db::TConexion*> transacciones;
    bool borrado = false;
    Cursor cursor;
    try {
        const bool r = BorradoMaestroInterno(Confirmar, transacciones, borrado);
        Deshacer(transacciones);
        return r;
    } catch (const db::ErrorBD& e) {
        Deshacer(transacciones);
        estaLeyendo = false;
        ui::Avisos().Aviso(borrado ? QStringLiteral("El registro se ha borrado, pero no se ha podido preparar el siguiente")
                                   : QStringLiteral("No se ha podido borrar el registro"),
                           e.Mensaje());
        return borrado;
    }
}

bool TBarra::BorradoMaestroInterno(bool Confirmar, std::vector<db::TConexion*>& tx, bool& Borrado) {
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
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

    if (!FicheroDataSet && TablaAcceso()) Empezar(tx, &TablaAcceso()->Conexion());
    for (int n = 1; n <= MaxDetalles; ++n)
        if (TBarra* r = BarraRelacionada[size_t(n)]; r && !r->NoGrabarDetalle && r->TablaAcceso())
            Empezar(tx, &r->TablaAcceso()->Conexion());
    if (app && app->HayVKTComun) {
        if (db::TTablaBD* t = TablaDeFichero(app, kFicheroRegistroOperaciones)) Empezar(tx, &t->Conexion());
        if (!app->Servicios.SubirOperacionaWeb)
            if (db::TTablaBD* t = TablaDeFichero(app, kFicheroColaWeb)) Empezar(tx, &t->Conexion());
    }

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
        if (!encontrado) {
            ui::Avisos().Aviso(QStringLiteral("El registro ha sido borrado desde otro terminal"), QString());
            return false;
        }
    }
    if (EsMaestro())
        for (int n = 1; n <= MaxDetalles; ++n)
            if (TBarra* r = BarraRelacionada[size_t(n)]; r && !r->NoGrabarDetalle) BorradoLineasDetalle(n);
    if (OnBorrar) OnBorrar(this);
    if (app) {
        app->SubirOperacionaWeb(2, Fichero, textos[0], textos[1], textos[2], textos[3], textos[4], textos[5]);
        RegistrarOperacionRegistro(2, Fichero, textos);
    }
    ConfirmarTodas(tx);
    Borrado = true;
    if (db::TTablaBD* t = TablaAcceso()) t->Refrescar();

    if (!NoBorrarMaestro)
        for (TImagen* i : ControlesBarra<TImagen>())
            if (i->Barra == Tag && !i->Field.isEmpty()) i->BorrarImagen(g[1], g[2], g[3], g[4], g[5], g[6]);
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
    estaLeyendo = false;
    if (OnDespuesdeBorrar) OnDespuesdeBorrar(this);
    return true;
}

}  // namespace vkt
