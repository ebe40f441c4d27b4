#pragma once
// A company for the tests of the standard layout and the header loading: the
// tables of the data files they read, the letterhead, a customer, VAT type,
// article, series and work, and the print-model runner on the recording
// backend, which takes a copy of the rows on the line-table data connection
// when the output runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "../rules/EmpresaReglas.h"
#include "platform/db/DataSet.h"
#include "platform/report/Modelo.h"
#include "printing/Modelo5.h"
#include "printing/ProcesosAlbaran.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/VisorPDF.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

namespace vkt::test {

using FilaImpresa = QHash<QString, QString>;

// The recording backend, with a copy of the rows on a data connection taken
// when the output runs (ConTabla: a table was attached then). SoloConValor
// leaves the empty fields out of each row.
class MotorConFilas : public TMotorModelosGrabacion {
public:
    MotorConFilas(std::function<db::TDataSet*()> Conexion, bool SoloConValor)
        : conexion_(std::move(Conexion)), soloConValor_(SoloConValor) {}
    std::vector<FilaImpresa> Filas;
    bool ConTabla = false;
    void EjecutarImpresora(const QString& i) override {
        Copiar();
        TMotorModelosGrabacion::EjecutarImpresora(i);
    }
    void EjecutarPDF(const QString& i, const QString& f) override {
        Copiar();
        TMotorModelosGrabacion::EjecutarPDF(i, f);
    }

private:
    void Copiar() {
        Filas.clear();
        db::TDataSet* ds = conexion_();
        ConTabla = ds != nullptr;
        if (!ds) return;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            FilaImpresa f;
            for (int i = 0; i < ds->FieldCount(); ++i) {
                const QString nombre = ds->Campo(i).Nombre;
                if (!soloConValor_ || !ds->Texto(nombre).isEmpty()) f[nombre] = ds->Texto(nombre);
            }
            Filas.push_back(f);
        }
    }
    std::function<db::TDataSet*()> conexion_;
    bool soloConValor_;
};

// The workstation's temporary store with data file 75 in it, where the
// header loading of the grouping models leaves the note's lines.
inline void AbrirAlmacenTemporal75(EmpresaPrueba& empresa) {
    auto& t = empresa.App->ConexionTemporales;
    t = db::TConexion::AlmacenTemporal(empresa.Carpeta.Fichero("TEMPORAL.DB3"));
    t->Conectar();
    for (const QString& s : SentenciasCrearTabla(t->Dialecto(), empresa.App->NombreTabla(75), CamposDeCatalogo(75)))
        t->Ejecutar(s);
    empresa.App->FicherosTemporalesSqlIte.push_back(75);
    empresa.App->DefinicionFichero.push_back(empresa.App->CargarDefinicionFicheroSqlIteTemporalDeEsquema(75));
    empresa.App->NumeroDefinicionesFicheros = int(empresa.App->DefinicionFichero.size());
}

// While a test runs, the rules reach the print-model runner and the PDF
// viewer stays closed; the services as they were come back at the end.
struct ServiciosModelosPrueba {
    ServiciosVisorPDF visor = ServiciosVisor();
    ServiciosModelosPrueba() {
        ServiciosReglas().EstablecerProyectoModelos = [](const QString& f) { EstablecerProyectoModelos(f); };
        ServiciosReglas().OperacionModelo = [](int o, const QString& n, const QString& v) {
            ImprimirModeloRave(o, n, v);
        };
        ServiciosVisor().Ejecutar = [](report::TVentanaVisorPDF&) {};
        ServiciosVisor().AbrirExterno = [](const QString&) {};
    }
    ~ServiciosModelosPrueba() {
        ServiciosVisor() = visor;
        ServiciosReglas() = ServiciosReglasDef{};
        ServiciosModelosImpresion() = ServiciosModelos{};
        EstablecerMotorModelos(nullptr);
    }
};

class EmpresaImpresion : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(4, 6, 7, 9, 10, 15, 16, 17, 18, 19, 20, 21, 28, 53, 64, 113, 124, 135);
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().ImprimirCabecera = true;
        ParametrosActual().DatosEmpresa.Nombre = "Ferreteria Ejemplo SL";
        ParametrosActual().DatosEmpresa.NIF = "B12345678";
        ParametrosImpresion() = RParametrosImpresion{};
        empresa.App->Moneda = MoEuros;
        empresa.App->RutaDatos = "C:\\DATOS";
        empresa.App->BDatos = "EMP";
        empresa.App->RutaTemporales = empresa.App->RutaTemporalesC = "C:\\TEMP";
        QDir(empresa.Carpeta.Ruta()).mkpath("VKT/VKTGES");
        QDir(empresa.Carpeta.Ruta()).mkpath("TEMP");
        UsarGrabacion();
        servicios.emplace();
        ProcesosAlbaran::Estado().TextoCopia.clear();

        Fila(16, "COD, NIF, NOM, DIR, POS, POB, PRO, TEL, REG",
             {1, "B12345678", "Ferreteria Ejemplo SL", "Calle Mayor 1", 28001, "Madrid", "Madrid", "910000000",
              "Reg. Merc. Madrid T.1"});
        Fila(10, "COD, NIF, NOM, NOMCOM, DIR, POS, POB, PRO, TEL, CTA, NPRO",
             {42, "A87654321", "Construcciones Lopez SA", "Construcciones Lopez SA", "Avenida Sol 5", 45001,
              "Toledo", "Toledo", "925000000", "", "P-77"});
        Fila(4, "COD, NOM, FINI1, IVA1, REC1", {1, "General", 20000101, 21, 5.2});
        Fila(9, "COD, NOM, REF, UNIMED", {7, "Tornillo", "T-7", "caja"});
        Fila(15, "COD, TIPFAC", {"A", 1});
        Fila(6, "COD, NOM, IMP", {1, "Contado", 0});
    }
    void TearDown() override {
        servicios.reset();
        ParametrosActual() = RParametrosActual{};
        ParametrosImpresion() = RParametrosImpresion{};
        EmpresaReglas::TearDown();
    }
    void UsarGrabacion() {
        auto m = std::make_unique<MotorConFilas>([] { return Conexion1().DataSet; }, true);
        motor = m.get();
        // The recording backend knows the components of the built-in model,
        // so a label the layout writes and the model lacks is reported.
        const report::TProyectoModelos p = report::LeerProyectoModelos(":/modelos/VKTGES.RAV");
        for (const report::TInformeModelo& i : p.Informes)
            for (const report::TElemento& e : i.Paginas.front().Elementos) {
                if (e.Nombre.isEmpty()) continue;
                const char* tipo = e.Tipo == report::TipoElemento::Texto   ? "texto"
                                   : e.Tipo == report::TipoElemento::Memo  ? "memo"
                                   : e.Tipo == report::TipoElemento::Caja  ? "caja"
                                   : e.Tipo == report::TipoElemento::Imagen ? (e.Jpeg ? "jpeg" : "imagen")
                                   : e.Tipo == report::TipoElemento::Seccion ? "banda"
                                   : e.Alto == 0                             ? "lineah"
                                                                             : "lineav";
                m->Elementos << QString::fromLatin1(tipo) + ":" + e.Nombre;
            }
        EstablecerMotorModelos(std::move(m));
    }
    void Fila(int fichero, const QString& columnas, const QVariantList& valores) {
        QString marcas;
        for (int i = 0; i < valores.size(); ++i) marcas += i ? ",?" : "?";
        Insertar("INSERT INTO " + Tabla(fichero) + " (" + columnas + ") VALUES (" + marcas + ")", valores);
    }
    // The recorded operations that begin with a prefix.
    QStringList Ops(const QString& prefijo) const {
        QStringList r;
        for (const QString& o : motor->Operaciones)
            if (o.startsWith(prefijo)) r << o;
        return r;
    }

    MotorConFilas* motor = nullptr;
    std::optional<ServiciosModelosPrueba> servicios;
};

}  // namespace vkt::test
