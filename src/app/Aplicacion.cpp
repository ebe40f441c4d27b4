/*
 * Sets up and tears down the process-wide application object and turns application codes into
 * family numbers. The constructor copies the fixed code lists into arrays counted from 1, and
 * NumeroDeAplicacion later searches those arrays, so the order of the lists decides the numbers it
 * returns. A file-level pointer remembers the first instance built until that instance is
 * destroyed; the two access functions read it, one returning null and the other throwing when
 * there is none.
 */
#include "app/Aplicacion.h"

#include "app/Ficheros900.h"

#include <QPrintDialog>

#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/DataSource.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"

namespace vkt {

namespace {

TAplicacion* aplicacionActual = nullptr;

// The position is the application number, counted from 1: VKTNOM is 1 and VKTGES is 21. Inserting
// or removing an entry in the middle renumbers those after it and breaks the match with cases 2,
// 3, 7 and 21 of NumeroDeAplicacion.
const char* const kAplicaciones[] = {
    "VKTNOM", "VKTGCO", "VKTOB1", "VKTSEG", "VKTREC", "VKTTPV", "VKTCOS", "VKTCON", "VKTINT", "VKTGE2",
    "VKTPA1", "VKTDES", "VKTIMP", "VKTSOC", "",       "VKTTPT", "VKTREN", "VKTTAB", "VKTPA2", "VKTALM",
    "VKTGES", "VKTPAN", "VKTOBR", "VKTCSV", "VKTDEF", "VKTCO2", "VKTES4", "VKTCO1", "VKTIMV", "VKTQVO",
    "VKTINM", "VKTES3", "VKTSD1", "VKTSD2", "VKTSD3", "VKTALQ", "VKTCYP", "VKTICI", "VKTES2", "VKTSFA",
    "VKTEST", "VKTGEX", "VKTALS", "VKTDEP", "VKTVKT", "VKTEXP"};

const char* const kSub2[] = {"VKTGCO", "VKTGC1", "VKTGC5", "VKTGC7", "VKTGC8", "VKTGC6", "VKTGCT", "VKTGCA", "VKTGCS",
                             "VKTOB9", "VKTTAL", "VKTGC2", "VKTGSE", "VKTCO4", "VKTRES", "VKTGCM", "VKTOB3", "VKTOB2",
                             "VKTCAN", "VKTG01", "VKTG02", "VKTG03", "VKTG04", "VKTGCB", "VKTG07", "VKTG11", "VKTG12",
                             "VKTG13", "VKTGCH", "VKTG16", "VKTG15", "VKTG05", "VKTG23", "VKTG20"};
const char* const kSub3[] = {"VKTOB1", "VKTOB8"};
const char* const kSub7[] = {"VKTCOS", "VKTCS3", "VKTCS1", "VKTCS2"};
const char* const kSub21[] = {"VKTGES", "VKTG06", "VKTCPC", "VKTG09", "VKTG10", "VKTGCV", "VKTG19"};

// Leaves entry 0 untouched and returns the count, which is also the last index used. The
// destination has 41 entries, so a list may hold at most 40 codes.
template <size_t N>
int Rellenar(std::array<QString, 41>& destino, const char* const (&origen)[N]) {
    for (size_t i = 0; i < N; ++i) destino[i + 1] = QString::fromLatin1(origen[i]);
    return int(N);
}

}  // namespace

TAplicacion* ObtenerAplicacion() { return aplicacionActual; }

TAplicacion& AplicacionObligatoria() {
    if (!aplicacionActual) throw db::ErrorBD(QStringLiteral("No hay aplicación"));
    return *aplicacionActual;
}

TAplicacion::TAplicacion(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("Aplicacion1"));
    YaAbierta = false;
    NumeroAplicaciones = int(std::size(kAplicaciones));
    for (int i = 0; i < NumeroAplicaciones; ++i) Aplicaciones[i + 1] = QString::fromLatin1(kAplicaciones[i]);
    NumeroSubAplicaciones2 = Rellenar(SubAplicaciones2, kSub2);
    NumeroSubAplicaciones3 = Rellenar(SubAplicaciones3, kSub3);
    NumeroSubAplicaciones7 = Rellenar(SubAplicaciones7, kSub7);
    NumeroSubAplicaciones21 = Rellenar(SubAplicaciones21, kSub21);
    InstalarFicheros900(*this);
    // A later instance does not replace the first one. During the InstalarFicheros900 call above,
    // the first instance cannot yet be reached through ObtenerAplicacion.
    if (!aplicacionActual) aplicacionActual = this;
}

TAplicacion::~TAplicacion() {
    if (aplicacionActual == this) aplicacionActual = nullptr;
    LiberarBloqueoBaseDatos();
    // Table objects go before the connections they stand on.
    for (auto& t : Ficheros) t.reset();
    for (auto& t : FicherosIB) t.reset();
    for (auto& t : FicherosSQL) t.reset();
    for (auto& q : QueryLeerIB) q.reset();
    for (auto& q : QueryLeerSQL) q.reset();
    for (auto& t : Fichero900) t.reset();
    // The connections are shared-pointer members, so this object lets go of them only after this
    // body ends.
    for (auto& t : TablasRegistradas) t.reset();
    delete configuracion_;
}

QPrintDialog* TAplicacion::Configuracion() {
    // Created without a parent, so the destructor has to delete it.
    if (!configuracion_) configuracion_ = new QPrintDialog();
    return configuracion_;
}

int TAplicacion::NumeroDeAplicacion(const QString& codigo) const {
    auto enLista = [&](const std::array<QString, 41>& lista, int n) {
        for (int i = 1; i <= n; ++i)
            if (lista[i] == codigo) return true;
        return false;
    };
    // The lowest matching number wins. VKTG06 is only in the list of slot 21, so it gives 21, as
    // does VKTGES itself.
    for (int n = 1; n <= NumeroAplicaciones && n <= MaxAplicaciones; ++n) {
        bool igual = false;
        switch (n) {
        case 2: igual = enLista(SubAplicaciones2, NumeroSubAplicaciones2); break;
        case 3: igual = enLista(SubAplicaciones3, NumeroSubAplicaciones3); break;
        case 7: igual = enLista(SubAplicaciones7, NumeroSubAplicaciones7); break;
        case 21: igual = enLista(SubAplicaciones21, NumeroSubAplicaciones21); break;
        // An empty code never matches a plain slot.
        default: igual = !codigo.isEmpty() && Aplicaciones[n] == codigo; break;
        }
        if (igual) return n;
    }
    return 0;
}

}  // namespace vkt
