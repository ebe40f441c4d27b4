#include "rules/Existencias.h"

#include <QHash>
#include <QMap>
#include <cmath>
#include <iterator>
#include <memory>

#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Textos.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

double R4(double x) { return Redondear(4, x); }

// Position of each warehouse code in the list.
QHash<int, int> PosicionAlmacenes(const TExistencias& e) {
    QHash<int, int> r;
    for (int i = 0; i < int(e.size()); ++i)
        if (!r.contains(e[i].Alm)) r.insert(e[i].Alm, i);
    return r;
}

// "(ART=a OR ART=b ...)" for a group of codes; one code needs no brackets.
QString GrupoArticulos(const QString& Campo, const std::vector<int>& Codigos) {
    QStringList partes;
    for (int c : Codigos) partes << Campo + QLatin1Char('=') + QString::number(c);
    if (partes.size() == 1) return partes.first();
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// A movement source: file, order, fields, the warehouse field and item, the
// quantity field and its sign.
struct Fuente {
    int Fichero;
    const char* Orden;
    const char* Campos;
    const char* CampoAlmacen;
    const char* ItemAlmacen;
    const char* Cantidad;
    int Signo;
    bool Kits;  // lines of the kits that hold the article count too
};

// Whether adding Cantidad to a figure of 4 decimals may round otherwise than
// adding its own rounding: a half at the fifth decimal rounds away from zero
// of the running figure, so such lines are added one by one, in order.
bool MitadEnQuintoDecimal(double Cantidad) {
    const double y = std::fabs(Cantidad) * 1e4;
    return std::fabs(y - std::floor(y) - 0.5) <= 1e-6;
}

// The condition that a line of warehouse field CampoAlmacen is dated on or
// after its warehouse's inventory: warehouses of one inventory date together,
// the lowest date (already the window's lower bound) without a date of its
// own. With several dates the latest comes first on its own: a line on or
// after it counts for every warehouse, so the many lines later than every
// count pass at the first test instead of walking the whole list (lines of a
// warehouse off the list are passed over by the caller).
QString CondicionAlmacenes(const QString& CampoAlmacen, const TExistencias& e, int Inferior) {
    QMap<int, QStringList> porFecha;
    for (const RExistencias& x : e) porFecha[x.FecInv] << QString::number(x.Alm);
    const auto grupo = [&](QMap<int, QStringList>::const_iterator it) {
        return CampoAlmacen + QStringLiteral(" IN (") + it.value().join(QLatin1Char(',')) + QLatin1Char(')');
    };
    if (porFecha.size() == 1) return grupo(porFecha.cbegin());
    QStringList partes{QStringLiteral("FEC>=") + QString::number(porFecha.lastKey())};
    for (auto it = porFecha.cbegin(); it != std::prev(porFecha.cend()); ++it) {
        QString p = grupo(it);
        if (it.key() > Inferior) p = QLatin1Char('(') + p + QStringLiteral(" AND FEC>=") + QString::number(it.key()) + QLatin1Char(')');
        partes << p;
    }
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

}  // namespace

TExistencias ListaAlmacenes(int Almacen) {
    TExistencias r;
    if (Almacen != 0) {
        r.push_back(RExistencias{Almacen});
        return r;
    }
    auto q = AbrirConsultaReglas(45, QStringLiteral("COD"), QStringLiteral("COD"), {});
    for (; !q->Eof(); q->Next()) r.push_back(RExistencias{q->Entero(QStringLiteral("COD"))});
    q->Close();
    return r;
}

int FechaInferiorInventario(const TExistencias& Existencias) {
    if (Existencias.empty()) return 0;
    int r = Existencias.front().FecInv;
    for (const RExistencias& e : Existencias) r = std::min(r, e.FecInv);
    return r;
}

bool UltimoInventarioAlmacenes(int Articulo, int Fecha, TExistencias& Existencias, bool ConCodigo) {
    auto q = AbrirConsultaReglas(48, QStringLiteral("ALM,FEC,COD,NUM,LIN"), QStringLiteral("UNI"),
                                 {ItemNumero(QStringLiteral("ART="), Articulo), ItemNumero(QStringLiteral("FEC<="), Fecha)});
    bool alguno = false;
    // Lines come in warehouse order; the list is in warehouse order too.
    for (RExistencias& e : Existencias) {
        int codigo = 0;
        while (!q->Eof()) {
            const int alm = q->Entero(QStringLiteral("ALM"));
            if (alm < e.Alm) {
                q->Next();
                continue;
            }
            if (alm > e.Alm) break;
            const int cod = q->Entero(QStringLiteral("COD"));
            const double uni = q->Real(QStringLiteral("UNI"));
            e.FecInv = q->Entero(QStringLiteral("FEC"));
            if (cod != codigo) {
                codigo = cod;
                if (ConCodigo) e.CodInv = cod;
                e.ExiInv = e.Exi = R4(uni);
            } else {
                e.ExiInv = R4(e.ExiInv + uni);
                e.Exi = R4(e.Exi + uni);
            }
            alguno = true;
            q->Next();
        }
    }
    q->Close();
    return alguno;
}

int InicioDiaInventario(int Fecha) { return Fecha == 0 ? 0 : AjustarFecha(Fecha - 1); }

int ExistenciasArticulo(int Articulo, int Fecha, int Almacen, TExistencias& Existencias) {
    const RParametrosActual& p = ParametrosActual();
    const QString ART = QStringLiteral("ART");

    // The kits that hold the article, in kit order, with its units per kit.
    std::vector<std::pair<int, double>> kits;
    if (p.SiKIT) {
        auto q = AbrirConsultaReglas(102, QStringLiteral("ART"), QStringLiteral("CAN"),
                                     {ItemNumero(QStringLiteral("AKIT="), Articulo)});
        for (; !q->Eof(); q->Next()) kits.emplace_back(q->Entero(ART), q->Real(QStringLiteral("CAN")));
        q->Close();
    }

    Existencias = ListaAlmacenes(Almacen);
    if (Existencias.empty()) return 0;
    UltimoInventarioAlmacenes(Articulo, Fecha, Existencias, false);
    const QHash<int, int> pos = PosicionAlmacenes(Existencias);
    const QString inferior = ItemNumero(QStringLiteral("FEC>="), FechaInferiorInventario(Existencias));
    const QString superior = ItemNumero(QStringLiteral("FEC<="), Fecha);

    QString grupo = ItemNumero(QStringLiteral("ART="), Articulo);
    if (!kits.empty()) {
        std::vector<int> codigos;
        for (const auto& k : kits) codigos.push_back(k.first);
        codigos.push_back(Articulo);
        grupo = GrupoArticulos(ART, codigos);
    }

    static const Fuente fuentes[] = {
        {26, "ANO,SER,COD,LIN", "FEC,ALM,CAN", "ALM", "ALM=", "CAN", +1, false},
        {56, "COD,LIN", "FEC,ART,UNI,ALM", "ALM", "ALM=", "UNI", +1, false},
        {58, "COD,LIN", "ALM,FEC,UNI", "ALM", "ALM=", "UNI", -1, false},
        {18, "ANO,SER,COD,LIN", "FEC,ART,CAN,ALM", "ALM", "ALM=", "CAN", -1, true},
        {408, "TIE,ANO,SER,COD,LIN", "FEC,ART,CAN,ALM", "ALM", "ALM=", "CAN", -1, true},
        {70, "FEC,OBR,LIN", "ART,UNI,ALM", "ALM", "ALM=", "UNI", -1, true},
        {34, "COD,LIN", "FEC,ART,UNI,ALMO", "ALMO", "ALMO=", "UNI", -1, false},
        {34, "COD,LIN", "FEC,ART,UNI,ALMD", "ALMD", "ALMD=", "UNI", +1, false},
    };
    // The units of the article in each kit: the first row of a kit counts.
    QHash<int, double> porKit;
    for (const auto& k : kits)
        if (!porKit.contains(k.first)) porKit.insert(k.first, k.second);
    const int fechaInferior = FechaInferiorInventario(Existencias);

    for (const Fuente& f : fuentes) {
        if (f.Fichero == 408 && !p.SiUtilizacionTPV) continue;
        const bool conKits = f.Kits && !kits.empty();
        const QString campoAlm = QString::fromLatin1(f.CampoAlmacen);
        const QString campoCan = QString::fromLatin1(f.Cantidad);
        const QStringList condiciones{conKits ? grupo : ItemNumero(QStringLiteral("ART="), Articulo), inferior,
                                      superior, ItemNumero(QString::fromLatin1(f.ItemAlmacen), Almacen)};
        // The lines summed by the database: one row per warehouse, quantity
        // (and kit), with the number of lines; each warehouse's inventory
        // date is in the condition.
        struct Suma {
            size_t Almacen;
            double Termino;
            qint64 Lineas;
        };
        std::vector<Suma> sumas;
        bool unoAUno = false;
        {
            QStringList conAlmacenes = condiciones;
            conAlmacenes << CondicionAlmacenes(campoAlm, Existencias, fechaInferior);
            const QString campos = campoAlm + QLatin1Char(',') + campoCan + (conKits ? QStringLiteral(",ART") : QString()) +
                                   QStringLiteral(",COUNT(*) AS N");
            auto q = AbrirConsultaReglas(f.Fichero, QString(), campos, conAlmacenes, ocAgrupar);
            const int iAlm = q->IndiceCampo(campoAlm), iCan = q->IndiceCampo(campoCan),
                      iArt = q->IndiceCampo(ART), iN = q->IndiceCampo(QStringLiteral("N"));
            if (iAlm < 0 || iCan < 0 || iN < 0 || (conKits && iArt < 0))
                throw db::ErrorBD(QStringLiteral("Faltan campos en la consulta del fichero %1").arg(f.Fichero));
            for (; !q->Eof() && !unoAUno; q->Next()) {
                const auto it = pos.constFind(q->Valor(iAlm).toInt());
                if (it == pos.constEnd()) continue;
                double termino = q->Valor(iCan).toDouble();
                if (conKits) {
                    const int art = q->Valor(iArt).toInt();
                    if (art != Articulo) {
                        const auto u = porKit.constFind(art);
                        if (u == porKit.constEnd()) continue;
                        termino *= *u;
                    }
                }
                unoAUno = MitadEnQuintoDecimal(termino);
                sumas.push_back({size_t(*it), f.Signo * R4(termino), q->Valor(iN).toLongLong()});
            }
            q->Close();
        }
        if (!unoAUno) {
            // Every line adds its own rounding: n lines add n times it.
            for (const Suma& s : sumas) {
                RExistencias& e = Existencias[s.Almacen];
                e.Exi = R4(e.Exi + R4(s.Termino * double(s.Lineas)));
            }
            continue;
        }

        // A half at the fifth decimal: the source's lines one by one, in order.
        auto q = AbrirConsultaReglas(f.Fichero, QString::fromLatin1(f.Orden), QString::fromLatin1(f.Campos), condiciones);
        size_t k = 0;  // position in the kit list, kept between lines
        const int iAlm = q->IndiceCampo(campoAlm), iFec = q->IndiceCampo(QStringLiteral("FEC")),
                  iCan = q->IndiceCampo(campoCan), iArt = q->IndiceCampo(ART);
        if (iAlm < 0 || iFec < 0 || iCan < 0 || (conKits && iArt < 0))
            throw db::ErrorBD(QStringLiteral("Faltan campos en la consulta del fichero %1").arg(f.Fichero));
        for (; !q->Eof(); q->Next()) {
            const auto it = pos.constFind(q->Valor(iAlm).toInt());
            if (it == pos.constEnd()) continue;
            RExistencias& e = Existencias[size_t(*it)];
            if (q->Valor(iFec).toInt() < e.FecInv) continue;
            double cantidad = q->Valor(iCan).toDouble();
            if (conKits) {
                const int art = q->Valor(iArt).toInt();
                if (art != Articulo) {
                    if (k >= kits.size() || art < kits[k].first) k = 0;
                    while (k < kits.size() && kits[k].first < art) ++k;
                    if (k >= kits.size() || kits[k].first != art) continue;
                    cantidad *= kits[k].second;
                }
            }
            e.Exi = R4(e.Exi + f.Signo * cantidad);
        }
        q->Close();
    }
    return int(Existencias.size());
}

void ExistenciasKit(int Articulo, int Fecha, int Almacen, int& NumComponentes, int& NumAlmacenes, double& Total,
                    TExistencias& Existencias, TExistenciasKit& Kit) {
    const RParametrosActual& p = ParametrosActual();
    const QString ART = QStringLiteral("ART");
    NumComponentes = 0;
    Total = 0;
    Kit.clear();
    Existencias = ListaAlmacenes(Almacen);
    NumAlmacenes = int(Existencias.size());
    for (RExistencias& e : Existencias) e = RExistencias{e.Alm};

    {
        auto q = AbrirConsultaReglas(102, QStringLiteral("AKIT"), QStringLiteral("CAN,NOM_9_AKIT"),
                                     {ItemNumero(QStringLiteral("ART="), Articulo)});
        for (; !q->Eof(); q->Next()) {
            RComponenteKit c;
            c.Art = q->Entero(QStringLiteral("AKIT"));
            c.NOM = q->Texto(QStringLiteral("NOM_9_AKIT"));
            c.CanUni = q->Real(QStringLiteral("CAN"));
            for (const RExistencias& e : Existencias) c.Alm.push_back(RExistencias{e.Alm});
            Kit.push_back(std::move(c));
        }
        q->Close();
    }
    NumComponentes = int(Kit.size());

    if (!Kit.empty() && !Existencias.empty()) {
        std::vector<int> componentes;
        QHash<int, int> posComp;
        for (int i = 0; i < int(Kit.size()); ++i) {
            if (!posComp.contains(Kit[size_t(i)].Art)) {
                posComp.insert(Kit[size_t(i)].Art, i);
                componentes.push_back(Kit[size_t(i)].Art);
            }
        }
        const QHash<int, int> posAlm = PosicionAlmacenes(Existencias);
        const QString grupoComp = GrupoArticulos(ART, componentes);

        // Every kit holding a component, and the units of each component in it
        // (the first row of a kit and component counts).
        QMap<std::pair<int, int>, double> composicion;
        std::vector<int> kits;
        {
            auto q = AbrirConsultaReglas(102, QStringLiteral("ART,AKIT"), QStringLiteral("CAN"),
                                         {GrupoArticulos(QStringLiteral("AKIT"), componentes)});
            for (; !q->Eof(); q->Next()) {
                const int kit = q->Entero(ART);
                const std::pair<int, int> clave{kit, q->Entero(QStringLiteral("AKIT"))};
                if (!composicion.contains(clave)) composicion.insert(clave, q->Real(QStringLiteral("CAN")));
                if (kits.empty() || kits.back() != kit) kits.push_back(kit);
            }
            q->Close();
        }

        // Last inventory of every component, in one query.
        {
            auto q = AbrirConsultaReglas(48, QStringLiteral("ART,ALM,FEC,COD,NUM,LIN"), QStringLiteral("UNI"),
                                         {grupoComp, ItemNumero(QStringLiteral("FEC<="), Fecha)});
            for (; !q->Eof(); q->Next()) {
                const auto c = posComp.constFind(q->Entero(ART));
                const auto a = posAlm.constFind(q->Entero(QStringLiteral("ALM")));
                if (c == posComp.constEnd() || a == posAlm.constEnd()) continue;
                RExistencias& e = Kit[size_t(*c)].Alm[size_t(*a)];
                const int cod = q->Entero(QStringLiteral("COD"));
                const double uni = q->Real(QStringLiteral("UNI"));
                e.FecInv = q->Entero(QStringLiteral("FEC"));
                if (cod != e.INV) {
                    e.INV = cod;
                    e.Exi = R4(uni);
                } else {
                    e.Exi = R4(e.Exi + uni);
                }
            }
            q->Close();
        }
        int inferior = Kit.front().Alm.front().FecInv;
        for (const RComponenteKit& c : Kit)
            for (const RExistencias& e : c.Alm) inferior = std::min(inferior, e.FecInv);
        const QString itemInf = ItemNumero(QStringLiteral("FEC>="), inferior);
        const QString itemSup = ItemNumero(QStringLiteral("FEC<="), Fecha);

        struct FuenteKit {
            int Fichero;
            const char* Orden;
            const char* Campos;
            const char* CampoAlmacen;
            const char* ItemAlmacen;
            const char* Cantidad;
            int Signo;
            bool DeKits;
        };
        static const FuenteKit fuentes[] = {
            {56, "ART,COD,LIN", "FEC,UNI,ALM", "ALM", "ALM=", "UNI", +1, false},
            {26, "ART,ANO,SER,COD,LIN", "FEC,ALM,CAN", "ALM", "ALM=", "CAN", +1, false},
            {58, "ART,COD,LIN", "ALM,FEC,UNI", "ALM", "ALM=", "UNI", -1, false},
            {18, "ART,ANO,SER,COD,LIN", "FEC,CAN,ALM", "ALM", "ALM=", "CAN", -1, false},
            {18, "ART,ANO,SER,COD,LIN", "FEC,CAN,ALM", "ALM", "ALM=", "CAN", -1, true},
            {408, "ART,TIE,ANO,SER,COD,LIN", "FEC,CAN,ALM", "ALM", "ALM=", "CAN", -1, false},
            {408, "ART,TIE,ANO,SER,COD,LIN", "FEC,CAN,ALM", "ALM", "ALM=", "CAN", -1, true},
            {70, "ART,FEC,OBR,LIN", "UNI,ALM", "ALM", "ALM=", "UNI", -1, false},
            {70, "ART,FEC,OBR,LIN", "UNI,ALM", "ALM", "ALM=", "UNI", -1, true},
            {34, "ART,COD,LIN", "FEC,UNI,ALMO", "ALMO", "ALMO=", "UNI", -1, false},
            {34, "ART,COD,LIN", "FEC,UNI,ALMD", "ALMD", "ALMD=", "UNI", +1, false},
        };
        for (const FuenteKit& f : fuentes) {
            if (f.Fichero == 408 && !p.SiUtilizacionTPV) continue;
            if (f.DeKits && kits.empty()) continue;
            const QString campoAlm = QString::fromLatin1(f.CampoAlmacen);
            const QString campoCan = QString::fromLatin1(f.Cantidad);
            const QStringList condiciones{f.DeKits ? GrupoArticulos(ART, kits) : grupoComp, itemInf, itemSup,
                                          ItemNumero(QString::fromLatin1(f.ItemAlmacen), Almacen)};
            // A line (or `veces` alike, each adding its own rounding) of
            // article art in the warehouse at position a.
            const auto anadir = [&](int art, size_t a, int fec, double cantidad, qint64 veces) {
                const auto sumar = [&](RExistencias& e, double termino) {
                    if (fec < e.FecInv) return;
                    e.Exi = R4(e.Exi + (veces == 1 ? termino : R4(R4(termino) * double(veces))));
                };
                if (!f.DeKits) {
                    const auto c = posComp.constFind(art);
                    if (c != posComp.constEnd()) sumar(Kit[size_t(*c)].Alm[a], f.Signo * cantidad);
                    return;
                }
                for (RComponenteKit& c : Kit) {
                    const auto u = composicion.constFind({art, c.Art});
                    if (u != composicion.constEnd()) sumar(c.Alm[a], f.Signo * cantidad * *u);
                }
            };
            // Summed by the database: one row per article, warehouse, date
            // and quantity, with the number of its lines.
            struct Suma {
                int Art;
                size_t Alm;
                int Fec;
                double Can;
                qint64 Lineas;
            };
            std::vector<Suma> sumas;
            bool unoAUno = false;
            {
                auto q = AbrirConsultaReglas(f.Fichero, QString(),
                                             "ART," + campoAlm + ",FEC," + campoCan + QStringLiteral(",COUNT(*) AS N"),
                                             condiciones, ocAgrupar);
                const int iArt = q->IndiceCampo(ART), iAlm = q->IndiceCampo(campoAlm),
                          iFec = q->IndiceCampo(QStringLiteral("FEC")), iCan = q->IndiceCampo(campoCan),
                          iN = q->IndiceCampo(QStringLiteral("N"));
                if (iArt < 0 || iAlm < 0 || iFec < 0 || iCan < 0 || iN < 0)
                    throw db::ErrorBD(QStringLiteral("Faltan campos en la consulta del fichero %1").arg(f.Fichero));
                for (; !q->Eof() && !unoAUno; q->Next()) {
                    const auto a = posAlm.constFind(q->Valor(iAlm).toInt());
                    if (a == posAlm.constEnd()) continue;
                    const Suma x{q->Valor(iArt).toInt(), size_t(*a), q->Valor(iFec).toInt(), q->Valor(iCan).toDouble(),
                                 q->Valor(iN).toLongLong()};
                    if (!f.DeKits) {
                        unoAUno = MitadEnQuintoDecimal(f.Signo * x.Can);
                    } else {
                        for (const RComponenteKit& c : Kit) {
                            const auto u = composicion.constFind({x.Art, c.Art});
                            if (u != composicion.constEnd()) unoAUno |= MitadEnQuintoDecimal(f.Signo * x.Can * *u);
                        }
                    }
                    sumas.push_back(x);
                }
                q->Close();
            }
            if (!unoAUno) {
                for (const Suma& x : sumas) anadir(x.Art, x.Alm, x.Fec, x.Can, x.Lineas);
                continue;
            }
            // A half at the fifth decimal: the source's lines one by one, in order.
            auto q = AbrirConsultaReglas(f.Fichero, QString::fromLatin1(f.Orden), QString::fromLatin1(f.Campos), condiciones);
            for (; !q->Eof(); q->Next()) {
                const auto a = posAlm.constFind(q->Entero(campoAlm));
                if (a == posAlm.constEnd()) continue;
                // The file 70 source carries no date field in its list: its
                // order holds FEC, so it is selected all the same.
                anadir(q->Entero(ART), size_t(*a), q->Entero(QStringLiteral("FEC")), q->Real(campoCan), 1);
            }
            q->Close();
        }
    }

    // Whole kits: the least over the components that take part.
    bool primero = true;
    for (const RComponenteKit& c : Kit) {
        if (c.CanUni == 0) continue;
        auto kitsDe = [&](double exi) {
            const double k = std::trunc(exi / c.CanUni);
            return k < 0 ? 0.0 : k;
        };
        double suma = 0;
        for (size_t i = 0; i < Existencias.size(); ++i) {
            const double k = kitsDe(c.Alm[i].Exi);
            if (primero || k < Existencias[i].Exi) Existencias[i].Exi = k;
            suma = R4(suma + c.Alm[i].Exi);
        }
        const double t = kitsDe(suma);
        if (primero || t < Total) Total = t;
        primero = false;
    }
}

}  // namespace vkt
