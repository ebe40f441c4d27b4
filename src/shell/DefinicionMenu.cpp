/*
 * Turns a program's menu file into entries and works out the twenty quick-access slots that go
 * with them. The code resolved by ProgramaMenu names both the menu file and the settings keys;
 * each line read becomes one entry, and CalcularRanuras lays the workstation's keys over the
 * defaults those entries carry. GrabarClavesRapidas goes the other way and replaces the keys. An
 * unreadable menu file, or an empty program when writing, ends in ErrorBD.
 */
#include "shell/DefinicionMenu.h"

#include "app/Aplicacion.h"
#include "app/Catalogos.h"
#include "data/Configuracion.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"

namespace vkt {

namespace {

const QChar kSeparador(0x00FF);

// A short line is valid: a field past its end reads as 0 here and as an empty text in Texto, so
// LeerEntradaMenu needs no check of the field count.
int Entero(const QStringList& c, int i) { return i < c.size() ? ValorEntero(c[i].trimmed()) : 0; }
QString Texto(const QStringList& c, int i) { return i < c.size() ? c[i] : QString(); }

}  // namespace

EntradaMenu LeerEntradaMenu(const QString& Linea) {
    const QStringList c = Linea.split(kSeparador);
    EntradaMenu e;
    e.Codigo = Entero(c, 0);
    e.NivelMenu = Entero(c, 1);
    e.Nombre = Texto(c, 2);
    e.NumeroPrograma = Entero(c, 3);
    e.TituloVentana = Texto(c, 4);
    e.CodigoRapidoDefecto = Entero(c, 5);
    e.GraficoDefecto = Entero(c, 6);
    e.BotonPequeno = Texto(c, 7).trimmed() == QLatin1String("*");
    e.TituloFavorito = Texto(c, 8);
    e.NombreMenu = Texto(c, 9);
    e.BotonClave = Entero(c, 10);
    e.NumeroGrafico = Entero(c, 11);
    return e;
}

QString ProgramaMenu(const TAplicacion& a, const QString& Programa) {
    if (!Programa.isEmpty()) return Programa;
    if (!a.AplicacionActiva.isEmpty()) return a.AplicacionActiva;
    return a.Aplicacion;
}

QString RutaDefinicionMenu(const TAplicacion& a, const QString& Programa) {
    const QString programa = ProgramaMenu(a, Programa);
    // Language 1 adds nothing to the name; with Idioma 3 and program VKTGES the file is
    // VKTGES2_R.VKT. The folder comes from a.Aplicacion even when another program names the file.
    const QString idioma = a.Idioma == 1 ? QString() : QString::number(a.Idioma - 1);
    return a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\") + a.Aplicacion + QStringLiteral("\\CONFIG\\") + programa +
           idioma + QStringLiteral("_R.VKT");
}

std::vector<EntradaMenu> LeerDefinicionMenu(const QString& RutaReal) {
    QStringList lineas;
    if (!LeerLineasCatalogo(RutaReal, lineas))
        throw db::ErrorBD(QStringLiteral("No se encuentra el fichero de menús %1").arg(RutaReal));
    std::vector<EntradaMenu> r;
    r.reserve(size_t(lineas.size()));
    for (const QString& l : lineas) r.push_back(LeerEntradaMenu(l));
    return r;
}

std::vector<EntradaMenu> LeerDefinicionMenu(const TAplicacion& a, const QString& Programa) {
    return LeerDefinicionMenu(os::RutaReal(RutaDefinicionMenu(a, Programa)));
}

std::vector<EntradaMenu> OpcionesOfrecidas(const std::vector<EntradaMenu>& Entradas, bool Ribbon,
                                           const std::function<bool(int)>& Habilitada) {
    std::vector<EntradaMenu> r;
    for (const EntradaMenu& e : Entradas) {
        // Level 1 is offered in neither mode. An empty Habilitada offers nothing, rather than
        // everything.
        const bool nivel = e.NivelMenu == 3 || (!Ribbon && (e.NivelMenu == 2 || e.NivelMenu == 4));
        if (!nivel || !Habilitada || !Habilitada(e.NumeroPrograma)) continue;
        r.push_back(e);
    }
    return r;
}

int SlotClaveRapida(const QString& Linea, const QString& Programa, QString& Valor) {
    const int igual = Linea.indexOf(QLatin1Char('='));
    if (igual < 0 || Programa.isEmpty()) return 0;
    const QString clave = Linea.left(igual);
    if (!clave.startsWith(Programa) || clave.size() <= Programa.size()) return 0;
    const QString resto = clave.mid(Programa.size());
    if (resto.startsWith(QLatin1Char('_'))) return 0;
    bool ok = false;
    const int slot = resto.toInt(&ok);
    // Writing the number back and comparing refuses other spellings of it, such as "07" or "+7",
    // so that each slot has a single valid key.
    if (!ok || slot < 1 || slot > 20 || resto != QString::number(slot)) return 0;
    // The value runs to the second "=" (settings line format).
    Valor = Linea.mid(igual + 1).section(QLatin1Char('='), 0, 0);
    return slot;
}

RanurasRapidas CalcularRanuras(const QStringList& Lineas, const QString& Programa,
                               const std::vector<EntradaMenu>& Entradas, ModoRapido Modo) {
    RanurasRapidas r{};
    bool alguna = false;
    for (const QString& linea : Lineas) {
        QString valor;
        const int slot = SlotClaveRapida(linea, Programa, valor);
        if (slot == 0) continue;
        const bool coma = valor.contains(QLatin1Char(','));
        // In menu mode a key without a comma counts as absent, which leaves its slot open to the
        // default below.
        if (Modo == ModoRapido::Menu && !coma) continue;
        alguna = true;
        RanuraRapida& s = r[size_t(slot)];
        // "120,4,Ventas, resumen" gives option 120, graphic 4 and the text "Ventas, resumen". When
        // two lines name the same slot, the later one stays.
        s.Opcion = ValorEntero(valor.section(QLatin1Char(','), 0, 0).trimmed());
        s.Grafico = ValorEntero(valor.section(QLatin1Char(','), 1, 1).trimmed());
        // The favourite text is the rest of the value, commas included.
        s.Texto = valor.section(QLatin1Char(','), 2);
        s.Personalizada = true;
    }
    if (Modo == ModoRapido::Ribbon) {
        // One key of the user's is enough to drop all the defaults here: the slots without a key
        // stay empty.
        if (alguna) return r;
        for (const EntradaMenu& e : Entradas) {
            const int slot = e.CodigoRapidoDefecto;
            if (slot < 1 || slot > 20) continue;
            r[size_t(slot)] = {e.NumeroPrograma, e.GraficoDefecto, e.TituloFavorito, false};
        }
        return r;
    }
    for (const EntradaMenu& e : Entradas) {
        const int slot = e.BotonClave;
        // Only slots taken from the settings are protected; between two defaults for the same slot
        // the later entry wins.
        if (slot < 1 || slot > 20 || r[size_t(slot)].Personalizada) continue;
        r[size_t(slot)] = {e.NumeroPrograma, e.NumeroGrafico, e.TituloVentana, false};
    }
    return r;
}

QStringList LineasClavesRapidas(const QString& Programa) {
    if (Programa.isEmpty()) return {};
    return LeerListaConfiguracionAplicacion(QStringLiteral("CONFIG"), QStringLiteral("@") + Programa, QString());
}

RanurasRapidas CargarRanuras(const TAplicacion& a, ModoRapido Modo, const QString& Programa) {
    // Resolved once, so that the keys and the menu file belong to the same program.
    const QString programa = ProgramaMenu(a, Programa);
    return CalcularRanuras(LineasClavesRapidas(programa), programa, LeerDefinicionMenu(a, programa), Modo);
}

void GrabarClavesRapidas(const QString& Programa, const std::array<QString, 21>& Valores) {
    if (Programa.isEmpty()) throw db::ErrorBD(QStringLiteral("No se ha indicado el programa de los accesos rápidos"));
    // Exact keys: "VKTGES1" must not take "VKTGES10" ... or "VKTGES1_..." with it.
    for (int n = 1; n <= 20; ++n)
        BorrarValorConfiguracionAplicacion(QStringLiteral("CONFIG"), QStringLiteral("@") + Programa + QString::number(n));
    QStringList claves, valores;
    for (int n = 1; n <= 20; ++n) {
        // All twenty keys are already removed, so an empty value leaves its slot without a key.
        // Element 0 is not read.
        if (Valores[size_t(n)].isEmpty()) continue;
        claves << Programa + QString::number(n);
        valores << Valores[size_t(n)];
    }
    if (!claves.isEmpty())
        GrabarValoresConfiguracionAplicacion(QStringLiteral("CONFIG"), claves, valores, true);
}

}  // namespace vkt
