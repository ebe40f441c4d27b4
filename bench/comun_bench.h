#pragma once
// Shared by the bench programs that print a ratio against a baseline run.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <iostream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Aplicacion.h"
#include "app/Catalogos.h"
#include "platform/db/Conexion.h"
#include "platform/ui/Avisos.h"

namespace vkt::bench {

// The source tree of this checkout (comun_bench.cpp).
QString Fuentes();

// The fields of a data file as its dictionary source (catalog/ficheros/N.tsv)
// gives them; none when the source is missing.
inline std::vector<CampoCatalogo> CamposDeCatalogo(int numero) {
    QFile f(Fuentes() + QStringLiteral("/catalog/ficheros/%1.tsv").arg(numero));
    std::vector<CampoCatalogo> r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split('\n')) {
        const QStringList c = linea.split('\t');
        if (c.size() < 15 || c[0] != "C") continue;
        r.push_back(CampoCatalogo{c[2].toInt(), c[3], c[8].toInt(), c[9].toInt(), c[14] == "*"});
    }
    return r;
}

// A company database "EMP" in a temporary folder on a fresh application
// object: desktop tables, or an embedded Firebird file.
struct EmpresaBench {
    QTemporaryDir dir;
    std::unique_ptr<TAplicacion> app;
    std::shared_ptr<db::TConexion> con;

    bool Firebird = false;

    explicit EmpresaBench(bool firebird) : Firebird(firebird) {
        app = std::make_unique<TAplicacion>();
        app->BDatos = "EMP";
        if (firebird) {
            const QString base = dir.filePath("EMP.FDB");
            db::TConexion::CrearBaseFirebird(base, "SYSDBA", "masterkey");
            con = db::TConexion::Firebird(base, "SYSDBA", "masterkey");
            app->TipoBD = 12;
            app->BasedeDatosIB = con;
        } else {
            con = db::TConexion::Escritorio(dir.path());
            app->TipoBD = 11;
            app->BasedeDatos = dir.path();
        }
    }
};

// Prints as the console does and keeps the real time of each run (the
// manual time where the run measures its own), by function and arguments
// ("Existencias/SQLite/100000", without iterations or repetitions): with
// repetitions, their median; the other aggregates (mean, stddev, cv) and
// counters are never taken for a time.
//
// A bench that measured nothing must not pass for one that did: Salida()
// is the program's exit status, 1 when a run stopped with an error
// (SkipWithError) or when a ratio was asked of a pair one half of which did
// not run (a pair left out whole by --benchmark_filter is no failure).
class Informe : public benchmark::ConsoleReporter {
public:
    static std::string Nombre(const Run& r) {
        std::string n = r.run_name.function_name;
        if (!r.run_name.args.empty()) n += "/" + r.run_name.args;
        return n;
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) {
                if (fallidas_.insert(Nombre(r)).second)
                    std::cerr << Nombre(r) << ": no se ha medido (" << r.error_message << ")" << std::endl;
                continue;
            }
            if (r.run_type == Run::RT_Iteration) {
                // A single run stands for itself until a median comes.
                if (!medianas_.count(Nombre(r))) tiempos[Nombre(r)] = r.GetAdjustedRealTime();
            } else if (r.aggregate_name == "median" && r.aggregate_unit == benchmark::kTime) {
                tiempos[Nombre(r)] = r.GetAdjustedRealTime();
                medianas_.insert(Nombre(r));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of run `a` over that of run `b`; none when either did not run
    // (and then the program fails unless neither was asked for).
    std::optional<double> Razon(const std::string& a, const std::string& b) const {
        const auto i = tiempos.find(a), j = tiempos.find(b);
        if (i == tiempos.end() || j == tiempos.end() || j->second <= 0) {
            const bool pedida = i != tiempos.end() || j != tiempos.end() || fallidas_.count(a) || fallidas_.count(b);
            if (pedida && faltan_.insert(a + " / " + b).second)
                std::cerr << "Falta una mitad de " << a << " / " << b << ": no hay razón" << std::endl;
            return std::nullopt;
        }
        return i->second / j->second;
    }
    // For each engine the runs A/<engine> and B/<engine> compared, printed
    // as "<Que> (<engine>), <Etiqueta> ratio: X".
    void RazonPorMotor(const std::string& A, const std::string& B, const std::string& Que,
                       const std::string& Etiqueta) const {
        for (const char* motor : {"SQLite", "Firebird"})
            if (const auto r = Razon(A + "/" + motor, B + "/" + motor))
                std::cout << Que << " (" << motor << "), " << Etiqueta << " ratio: " << *r << std::endl;
    }
    // 0 when everything asked for was measured and compared; 1 otherwise.
    int Salida() const { return fallidas_.empty() && faltan_.empty() ? 0 : 1; }
    std::map<std::string, double> tiempos;

private:
    std::set<std::string> medianas_, fallidas_;
    mutable std::set<std::string> faltan_;
};

// The one company a bench program works on at a time (it is the
// application's current one, and a delivery notes form owns named work
// tables): made for the engine asked for, the other one let go first.
template <class E>
std::unique_ptr<E>& EmpresaActual() {
    static std::unique_ptr<E> e;
    return e;
}
template <class E>
E& EmpresaDe(bool firebird) {
    std::unique_ptr<E>& e = EmpresaActual<E>();
    if (!e || e->Firebird != firebird) {
        e.reset();
        e = std::make_unique<E>(firebird);
    }
    return *e;
}

// Answers every question with its proposed button and shows nothing.
struct AvisosMudos : ui::ServicioAvisos {
    void Aviso(const QString&, const QString&) override {}
    bool Confirmar(const QString&, const QString&, bool si) override { return si; }
    void CerrarMensaje() override {}
};

// A bench program's main: the benchmarks run on the offscreen platform
// under a Qt application of class Aplicacion, Informar prints what it makes of
// their times, Liberar lets go what the runs kept (companies, forms) before
// the application ends. The exit status is the report's Salida().
template <class Aplicacion>
int Ejecutar(int argc, char** argv, const std::function<void(const Informe&)>& Informar,
             const std::function<void()>& Liberar = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacion aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    Informar(informe);
    if (Liberar) Liberar();
    benchmark::Shutdown();
    return informe.Salida();
}

}  // namespace vkt::bench
