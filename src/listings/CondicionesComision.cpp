#include "listings/CondicionesComision.h"

#include "data/Consultas.h"
#include "platform/db/DataSet.h"

namespace vkt {

namespace {

int Entero(const db::TDataSet& q, const char* campo) { return q.Valor(QString::fromLatin1(campo)).toInt(); }

// The value of the key when the level holds it; 0 otherwise (a level with
// no line, or a line of 0 %, lets the next one decide).
template <class K, class M>
double Buscar(const M& mapa, const K& clave) {
    const auto i = mapa.find(clave);
    return i == mapa.end() ? 0.0 : i->second;
}

}  // namespace

void AbrirCondicionesComision(CondicionesComision& C, int Representante) {
    CerrarCondicionesComision(C);
    const QString rep = Representante != 0 ? QStringLiteral("COD=") + QString::number(Representante) : QString();
    // Ordered by line: a later line of the same key replaces an earlier one,
    // so each key keeps the line with the highest number.
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(108, QStringLiteral("COD,LIN"), QStringLiteral("FAM,SUB,MAR,ART,POR"), rep, 0);
    for (; q && !q->Eof(); q->Next()) {
        const int cod = Entero(*q, "COD"), art = Entero(*q, "ART"), fam = Entero(*q, "FAM"), sub = Entero(*q, "SUB"),
                  mar = Entero(*q, "MAR");
        const double por = q->Valor(QStringLiteral("POR")).toDouble();
        // A line may serve two levels: its article, and its family, subfamily
        // and brand whatever the article holds.
        if (art != 0) C.Articulo[{cod, art}] = por;
        if (fam != 0 && sub != 0 && mar != 0) C.FamiliaSubfamiliaMarca[{cod, fam, sub, mar}] = por;
        else if (fam != 0 && sub != 0) C.FamiliaSubfamilia[{cod, fam, sub}] = por;
        else if (fam != 0 && mar == 0) C.Familia[{cod, fam}] = por;  // with SUB 0 as well
        else if (mar != 0 && fam == 0 && sub == 0) C.Marca[{cod, mar}] = por;
    }
    CerrarConsulta(q);
    std::unique_ptr<db::TDataSet> r = AbrirConsultaFichero(21, QStringLiteral("COD"), QStringLiteral("PORCOM"), QString(), 0);
    for (; r && !r->Eof(); r->Next()) C.Representante[Entero(*r, "COD")] = r->Valor(QStringLiteral("PORCOM")).toDouble();
    CerrarConsulta(r);
    C.Abiertas = true;
}

double PorcentajeComision(const CondicionesComision& C, int Representante, int Articulo, int Familia, int Subfamilia,
                          int Marca) {
    if (Representante == 0) return 0;
    double r = 0;
    if (Articulo != 0) r = Buscar(C.Articulo, std::tuple{Representante, Articulo});
    if (r == 0 && Familia != 0 && Subfamilia != 0 && Marca != 0)
        r = Buscar(C.FamiliaSubfamiliaMarca, std::tuple{Representante, Familia, Subfamilia, Marca});
    if (r == 0 && Familia != 0 && Subfamilia != 0)
        r = Buscar(C.FamiliaSubfamilia, std::tuple{Representante, Familia, Subfamilia});
    if (r == 0 && Familia != 0) r = Buscar(C.Familia, std::tuple{Representante, Familia});
    if (r == 0 && Marca != 0) r = Buscar(C.Marca, std::tuple{Representante, Marca});
    if (r == 0) r = Buscar(C.Representante, Representante);
    return r;
}

void CerrarCondicionesComision(CondicionesComision& C) { C = CondicionesComision{}; }

}  // namespace vkt
