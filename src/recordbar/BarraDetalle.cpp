// The lines of a document: a detail bar shows, stores and removes the lines
// that its master bar keeps in an in-memory data set, and the master loads
// the stored lines of the record it reads. Forms add and change lines
// through the master's row operations.
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Imagen.h"
#include "platform/os/Rutas.h"
#include <QDir>
#include <QFile>
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Regional.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"

namespace vkt {

namespace {

int IndiceExigido(const db::TDataSet& d, const QString& nombre) {
    const int i = d.IndiceCampo(nombre);
    if (i < 0) throw db::ErrorBD(QStringLiteral("El fichero no tiene el campo ") + nombre);
    return i;
}

const QChar kSepD(0x00FF);
// The kinds of document a line may carry, in the order they are handled.
const char* const kExtensiones[] = {".JPG", ".PDF", ".XLS", ".XLSX", ".DOC", ".DOCX"};

QString RutaAdjunto(const QString& carpeta, const QString& nombre) {
    return os::RutaReal(os::RutaDentroDe(carpeta, nombre));
}

// Copies a file whole or not at all: through a new file renamed at the end.
// Until the rename the old target is whole.
bool CopiarEntero(const QString& origen, const QString& destino) { return os::CopiarFichero(origen, destino); }

// The index "Primario" is active while a line is looked up; the index the
// form had is back afterwards.
struct IndicePrimario {
    explicit IndicePrimario(db::TTablaMemoria& d) : d_(d), previo_(d.IndiceActivo()) {
        if (d_.ExisteIndice(QStringLiteral("Primario"))) d_.SetIndiceActivo(QStringLiteral("Primario"));
    }
    ~IndicePrimario() {
        if (previo_.compare(QStringLiteral("Primario"), Qt::CaseInsensitive) != 0) d_.SetIndiceActivo(previo_);
    }
    db::TTablaMemoria& d_;
    QString previo_;
};

QVariant ConvertirTexto(const QString& texto, const db::DefCampo& c) {
    switch (c.Tipo) {
    case db::TipoDato::Texto:
    case db::TipoDato::Memo: return texto;
    case db::TipoDato::Entero:
    case db::TipoDato::EnteroLargo: return qlonglong(ValorEnteroLargo(texto));
    case db::TipoDato::Real:
    case db::TipoDato::Decimal: {
        QString t = texto.trimmed();
        t.replace(os::Regional().SeparadorDecimal, QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok && !t.isEmpty()) throw db::ErrorBD("'" + texto + QStringLiteral("' no es un número válido"));
        return v;
    }
    default: return QVariant();
    }
}

QVariant ValorParaControl(const QVariant& v, bool texto) {
    if (db::EsValorNulo(v)) return texto ? QVariant(QString()) : QVariant(0);
    return v;
}

}  // namespace

db::TTablaMemoria* TBarra::DatosDetalle() const {
    const int n = NumeroDetalle();
    TBarra* m = BarraRelacionada[1];
    if (n < 1 || !m) return nullptr;
    return m->FicheroDetalle[size_t(n)].get();
}

QVariantList TBarra::ValoresClaveLinea(db::TTablaMemoria& d, const QString& Clave) const {
    const QStringList partes = Clave.split(kSepD);
    QVariantList r;
    for (int i = 0; i < partes.size() && i < d.FieldCount(); ++i) r << ConvertirTexto(partes[i], d.Campo(i));
    return r;
}

// ---- a line on screen ------------------------------------------------------------------------

void TBarra::LecturaDetalle() {
    bool no = false;
    if (OnAntesdeLeer) OnAntesdeLeer(this, no);
    if (no) return;
    Insertar = false;
    db::TTablaMemoria* d = DatosDetalle();
    if (!d) return;
    const int nk = NumeroClaves();
    std::array<QVariant, MaxClaves + 1> v;
    QVariantList clave;
    for (int k = 1; k <= nk; ++k) clave << (v[size_t(k)] = ValorCampoClave(claves[size_t(k)]));
    bool encontrado = false;
    {
        IndicePrimario i(*d);
        encontrado = d->FindKey(clave);
    }
    desactivarEventos = true;
    if (!encontrado) {
        Insertar = true;
        Inicializar(false, false);
        for (int k = 1; k <= nk; ++k) {
            auto* e = dynamic_cast<TEntrada*>(claves[size_t(k)]);
            if (e && e->Ceros && TieneValor(v[size_t(k)]))
                e->SetText(NumeroConCeros(v[size_t(k)].toInt(), e->LongitudEdit()));
            else
                AsignarValorCampo(claves[size_t(k)], v[size_t(k)]);
        }
        if (BotonGrabar != 0) ActivarBoton(BotonGrabar, true);
    } else {
        for (ControlEnlazado* c : ControlesEnlazados({TeEdit, TeRuta, TeIban, TeConsulta, TeMemo})) {
            if (c->Field.isEmpty() || !d->ExisteCampo(c->Field)) continue;
            c->PonerValorControl(ValorParaControl(d->Valor(c->Field), c->ValorTexto()));
            c->TrasLectura();
        }
        for (TImagen* i : ImagenesBarra()) i->LeerImagen(false, v[1], v[2], v[3], v[4], v[5], v[6]);
        if (BotonGrabar != 0) ActivarBoton(BotonGrabar, true);
        if (BotonBorrar != 0) ActivarBoton(BotonBorrar, true);
    }
    desactivarEventos = false;
    if (CampoFoco && CampoFoco->isEnabled() && CampoFoco->isVisible()) {
        if (auto* c = dynamic_cast<TEntradaConsulta*>(CampoFoco)) c->Foco();
        else if (auto* e = dynamic_cast<TEntrada*>(CampoFoco)) e->Foco();
    }
    if (OnDespuesdeLeer) OnDespuesdeLeer(this);
}

QVariantList TBarra::ValoresEnlace(const db::TTablaMemoria& d, const QStringList& partes) const {
    QVariantList r;
    if (partes.size() == 3) {
        r << (d.ExisteCampo(partes[2]) ? d.Valor(partes[2]) : QVariant());
    } else if (partes.size() == 4) {
        const QString k1 = partes[2];
        if (k1.startsWith('0')) {
            r << k1.mid(1);
        } else if (k1.startsWith('1')) {
            QWidget* w = ui::FormularioDe(this)->findChild<QWidget*>(k1.mid(1));
            r << ValorCampoClave(w);
        } else {
            r << (d.ExisteCampo(k1) ? d.Valor(k1) : QVariant());
        }
        r << (d.ExisteCampo(partes[3]) ? d.Valor(partes[3]) : QVariant());
    }
    return r;
}

void TBarra::RefrescarEnlaces(db::TTablaMemoria& d, const QHash<QString, QVariantList>& Anteriores, bool Nueva) {
    for (int i = 0; i < d.FieldCount(); ++i) {
        const QString nombre = d.Campo(i).Nombre;
        const QStringList partes = nombre.split('_');
        if (partes.size() != 3 && partes.size() != 4) continue;
        const QVariantList enlace = ValoresEnlace(d, partes);
        // Only a changed link costs a read of the linked file.
        if (!Nueva && Anteriores.value(nombre) == enlace) continue;
        const int fichero = partes[1].toInt();
        const bool hay = partes.size() == 3 ? LeerRegistro1(fichero, enlace.value(0))
                                            : LeerRegistro2(fichero, enlace.value(0), enlace.value(1));
        // A code with no record shows no name, never the previous one.
        QVariant v;
        if (hay) LeerCampoFichero(fichero, partes[0], v);
        d.SetValor(i, hay ? v : QVariant());
    }
}

void TBarra::SalidaCampoDetalle(QObject* Sender, bool Como) {
    TBarra* maestra = BarraRelacionada[1];
    if (desactivarEventos || estaLeyendo || (maestra && maestra->EstaLeyendo())) return;
    const int nk = NumeroClaves();
    if (nk == 0) return;
    // A change of the line's key is the key exit's business, not a store.
    if (!Como)
        for (int k = 1; k <= nk; ++k)
            if (Sender == claves[size_t(k)]) return;
    for (int k = 1; k <= nk; ++k)
        if (!TieneValor(ValorCampoClave(claves[size_t(k)]))) return;
    if (!ControlesObligatoriosVacios().isEmpty()) return;
    bool vetado = false;
    if (OnAntesdeGrabar) OnAntesdeGrabar(this, vetado);
    if (vetado) return;
    db::TTablaMemoria* d = DatosDetalle();
    if (!d) return;
    QVariantList clave;
    for (int k = 1; k <= nk; ++k) clave << ValorCampoClave(claves[size_t(k)]);
    bool encontrado = false;
    {
        IndicePrimario i(*d);
        encontrado = d->FindKey(clave);
    }
    QHash<QString, QVariantList> anteriores;
    if (encontrado) {
        d->Edit();
        for (int i = 0; i < d->FieldCount(); ++i) {
            const QStringList partes = d->Campo(i).Nombre.split('_');
            if (partes.size() == 3 || partes.size() == 4) anteriores[d->Campo(i).Nombre] = ValoresEnlace(*d, partes);
        }
    } else {
        // A new line holding nothing but its key is not a line yet.
        if (!LineaConDatos()) return;
        d->Append();
    }
    try {
        const auto copiar = [&](const QString& campo, const QVariant& valor) {
            if (campo.isEmpty() || campo.contains('_')) return;
            const int i = d->IndiceCampo(campo);
            if (i >= 0) d->SetValor(i, db::ConvertirValor(valor, d->Campo(i)));
        };
        for (ControlEnlazado* c : ControlesEnlazados({TeEdit, TeRuta, TeIban, TeConsulta, TeMemo}))
            copiar(c->Field, c->ValorControl());
        RefrescarEnlaces(*d, anteriores, !encontrado);
        d->Post();
        if (SalidaImagen) {
            QStringList t;
            for (int k = 1; k <= MaxClaves; ++k) t << (claves[size_t(k)] ? TextoClave(k) : QString());
            for (TImagen* i : ImagenesBarra())
                if (i->Modificado) i->GrabarImagenDetalle(t[0], t[1], t[2], t[3], t[4], t[5]);
        }
    } catch (...) {
        d->Cancel();
        throw;
    }
    Insertar = false;
    RefrescarGridDetalle();
    if (Como) {
        auto* e = dynamic_cast<TEntrada*>(static_cast<QObject*>(Sender));
        if (e && e->UltimoDetalle) NuevoDetalle(true);
    }
}

void TBarra::RefrescarGridDetalle() {
    if (grid) grid->Refrescar();
}

void TBarra::BorradoDetalle() {
    db::TTablaMemoria* d = DatosDetalle();
    if (!d) return;
    const int nk = NumeroClaves();
    QVariantList clave;
    for (int k = 1; k <= nk; ++k) clave << ValorCampoClave(claves[size_t(k)]);
    bool encontrado = false;
    {
        IndicePrimario i(*d);
        encontrado = d->FindKey(clave);
    }
    if (!encontrado) return;  // the line on screen was never stored
    d->Delete();
    if (OnBorrar) OnBorrar(this);
    std::array<QVariant, MaxClaves + 1> g;
    for (int k = 1; k < nk; ++k) g[size_t(k)] = clave[k - 1];
    desactivarEventos = true;
    Inicializar(false, false);
    for (int k = 1; k < nk; ++k) AsignarValorCampo(claves[size_t(k)], g[size_t(k)]);
    if (nk >= 2 && Ultimo) AsignarValorCampo(claves[size_t(nk)], SiguienteClave());
    desactivarEventos = false;
    RefrescarGridDetalle();
    if (OnDespuesdeBorrar) OnDespuesdeBorrar(this);
    if (TBarra* m = BarraRelacionada[1]) m->HayModificacion = true;
    ColocarFocoClave();
}

int TBarra::SiguienteLineaDetalle(int n) {
    TBarra* m = BarraRelacionada[1];
    if (!m || n < 1 || n > MaxDetalles || !m->FicheroDetalle[size_t(n)]) return 1;
    db::TTablaMemoria& d = *m->FicheroDetalle[size_t(n)];
    const int nk = NumeroClaves();
    if (nk == 0 || d.FieldCount() < nk) return 1;
    // Every line counts, also those a form filter hides.
    auto c = d.ClonarCursor();
    c->SetFiltrado(false);
    // The leading keys on screen, read once: the rows are many.
    std::vector<QVariant> delante;
    for (int k = 1; k < nk; ++k) delante.push_back(ValorCampoClave(claves[size_t(k)]));
    qlonglong mayor = 0;
    for (c->First(); !c->Eof(); c->Next()) {
        bool mismo = true;
        for (int k = 1; k < nk && mismo; ++k) mismo = db::CompararValores(c->Valor(k - 1), delante[size_t(k - 1)]) == 0;
        if (mismo) mayor = std::max(mayor, c->Valor(nk - 1).toLongLong());
    }
    return int(mayor + 1);
}

// ---- form operations on the lines --------------------------------------------------------------

void TBarra::InsertarRegistroDetalle(int NumeroDetalle, const QString& Clave) {
    if (NumeroDetalle < 1 || NumeroDetalle > MaxDetalles || !FicheroDetalle[size_t(NumeroDetalle)]) return;
    db::TTablaMemoria& d = *FicheroDetalle[size_t(NumeroDetalle)];
    const QVariantList clave = ValoresClaveLinea(d, Clave);
    {
        IndicePrimario i(d);
        if (d.FindKey(clave)) return;
    }
    d.Append();
    for (int i = 0; i < clave.size(); ++i) d.SetValor(i, clave[i]);
    d.Post();
}

void TBarra::AsignarCamposDetalle(int NumeroDetalle, const QString& Clave, const QString& Campos,
                                  const QString& ValorDatos) {
    AsignarCamposDetalle(NumeroDetalle, Clave, Campos, ValorDatos.split(kSepD));
}

void TBarra::AsignarCamposDetalle(int NumeroDetalle, const QString& Clave, const QString& Campos,
                                  const QStringList& valores) {
    if (NumeroDetalle < 1 || NumeroDetalle > MaxDetalles || !FicheroDetalle[size_t(NumeroDetalle)]) return;
    db::TTablaMemoria& d = *FicheroDetalle[size_t(NumeroDetalle)];
    const QVariantList clave = ValoresClaveLinea(d, Clave);
    IndicePrimario i(d);
    if (!d.FindKey(clave)) return;
    const QStringList campos = Campos.split(',');
    for (int k = 0; k < campos.size(); ++k) {
        const int c = IndiceExigido(d, campos[k].trimmed());
        const QVariant v = ConvertirTexto(valores.value(k), d.Campo(c));
        d.Edit();
        d.SetValor(c, v);
        d.Post();
    }
}

void TBarra::BorrarRegistroDetalle(int NumeroDetalle, const QString& Clave) {
    if (NumeroDetalle < 1 || NumeroDetalle > MaxDetalles || !FicheroDetalle[size_t(NumeroDetalle)]) return;
    db::TTablaMemoria& d = *FicheroDetalle[size_t(NumeroDetalle)];
    IndicePrimario i(d);
    if (d.FindKey(ValoresClaveLinea(d, Clave))) d.Delete();
}

// ---- loading the stored lines --------------------------------------------------------------------

void TBarra::LeerLineasDetalle(int n) {
    if (n < 1 || n > MaxDetalles || NoLeer) return;
    TBarra* r = BarraRelacionada[size_t(n)];
    db::TTablaMemoria* d = FicheroDetalle[size_t(n)].get();
    if (!r || !d || !r->TablaAcceso()) return;
    db::TTablaBD& t = *r->TablaAcceso();
    const int k = NumeroClaves();
    const QStringList clave = t.CamposClave();
    if (k == 0 || clave.size() <= k - 1) return;
    QVariantList valores;
    for (int i = 1; i <= k; ++i) {
        const QVariant v = ValorCampoClave(claves[size_t(i)]);
        if (!TieneValor(v)) return;  // never a load without its full condition
        valores << db::ConvertirValor(v, t.Campo(IndiceExigido(t, clave[i - 1])));
    }
    QStringList columnas;
    std::vector<int> destino;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const int j = d->IndiceCampo(t.Campo(i).Nombre);
        if (j < 0) continue;
        columnas << t.Campo(i).Nombre;
        destino.push_back(j);
    }
    if (columnas.isEmpty()) return;
    QStringList condiciones;
    for (int i = 0; i < k; ++i) condiciones << clave[i] + "=?";
    const QString orden = clave.size() > k ? QStringLiteral(" ORDER BY ") + clave[k] : QString();
    const auto filas = t.Conexion().LeerFilas("SELECT " + columnas.join(',') + " FROM " + t.Tabla() + " WHERE " +
                                                  condiciones.join(QStringLiteral(" AND ")) + orden,
                                              valores);
    d->SetFiltrado(false);
    for (const QVariantList& f : filas) {
        d->Append();
        for (size_t i = 0; i < destino.size(); ++i)
            d->SetValor(destino[i], db::ConvertirValor(f.value(int(i)), d->Campo(destino[i])));
        for (int i = 0; i < d->FieldCount(); ++i) {
            const QStringList partes = d->Campo(i).Nombre.split('_');
            if (partes.size() == 2) {
                TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
                const int lista = ValorEntero(partes[0].mid(1));
                const int opcion = d->ExisteCampo(partes[1]) ? d->Valor(partes[1]).toInt() : 0;
                if (app && lista >= 1 && lista <= TAplicacion::MaxOpciones && opcion >= 1 &&
                    opcion <= TAplicacion::MaxOpcionesDetalle)
                    d->SetValor(i, app->Opciones[size_t(lista)][size_t(opcion)]);
            } else if (partes.size() == 3 || partes.size() == 4) {
                const QVariantList enlace = ValoresEnlace(*d, partes);
                const int fichero = partes[1].toInt();
                const bool hay = partes.size() == 3 ? LeerRegistro1(fichero, enlace.value(0))
                                                    : LeerRegistro2(fichero, enlace.value(0), enlace.value(1));
                if (hay) {
                    QVariant v;
                    LeerCampoFichero(fichero, partes[0], v);
                    d->SetValor(i, v);
                }
            }
        }
        d->Post();
        QVariantList clavesLinea;
        for (int i = 0; i <= k && i < clave.size(); ++i) clavesLinea << d->Valor(clave[i]);
        CopiarAdjuntosLinea(*r, clavesLinea);
    }
    r->RefrescarGridDetalle();
}

QList<TImagen*> TBarra::ImagenesBarra() const {
    QList<TImagen*> r;
    for (TImagen* i : ControlesBarra<TImagen>())
        if (i->Barra == Tag && !i->Field.isEmpty()) r << i;
    return r;
}

void TBarra::CopiarAdjuntosLinea(TBarra& Detalle, const QVariantList& Claves) {
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    if (!app || app->RutaImagenes.isEmpty() || app->RutaTemporales.isEmpty()) return;
    for (TImagen* i : Detalle.ImagenesBarra())
        for (const char* ext : kExtensiones) {
            const QString nombre = NombreAdjunto(app->BDatos, i->Field, Claves) + QLatin1String(ext);
            const QString guardado = RutaAdjunto(app->RutaImagenes, nombre);
            if (QFile::exists(guardado)) CopiarEntero(guardado, RutaAdjunto(app->RutaTemporales, nombre));
        }
}

void TBarra::GuardarAdjuntosLineas() {
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    const QStringList nombres = std::exchange(adjuntosPendientes, {});
    if (!app || app->RutaImagenes.isEmpty() || app->RutaTemporales.isEmpty()) return;
    QStringList fallidos;
    for (const QString& nombre : nombres) {
        const QString guardado = RutaAdjunto(app->RutaImagenes, nombre);
        const QString trabajo = RutaAdjunto(app->RutaTemporales, nombre);
        // The copy on screen replaces the stored one; a document the user
        // removed from the line is removed from the store.
        if (QFile::exists(trabajo)) {
            if (!CopiarEntero(trabajo, guardado)) fallidos << nombre;
        } else if (QFile::exists(guardado) && !QFile::remove(guardado)) {
            fallidos << nombre;
        }
    }
    if (!fallidos.isEmpty())
        ui::Avisos().Aviso(QStringLiteral("No se han podido guardar los documentos de las líneas"), fallidos.join(", "));
}

}  // namespace vkt
