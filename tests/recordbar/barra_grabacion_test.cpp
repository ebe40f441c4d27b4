// The save cycle of a document form (a header keyed by year, series and
// number with a bar of lines carrying an article and its linked name) over a
// company on desktop tables and on Firebird, with the common database that
// holds the record-operation log: lines typed and stored, the save with its
// log and queue, the code taken by another workstation, vetoes, a failure
// part-way that is undone, a form hook that throws, a record changed by
// another workstation since it was read, a failure after the commit, and the
// delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Imagen.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Ficheros.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Formularios.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

using Avisos = test::AvisosFormulario;

struct Control {
    const char* nombre;
    const char* campo;
    int barra;
    TEntradaTipo tipo;
    int clave;
};
const Control kControles[] = {
    {"Ano", "ANO", 1, Entero, 1},        {"Serie", "SER", 1, Texto, 2},    {"Numero", "COD", 1, Entero, 3},
    {"Nombre", "NOM", 1, Texto, 0},      {"Descuento", "DTO", 1, Numero, 0}, {"AnoLinea", "ANO", 2, Entero, 1}, {"SerieLinea", "SER", 2, Texto, 2},
    {"NumeroLinea", "COD", 2, Entero, 3}, {"Linea", "LIN", 2, Entero, 4},   {"Articulo", "ART", 2, Texto, 0},
    {"Descripcion", "DES", 2, Texto, 0},
};

const QStringList kBotones = [] {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20) b << "";
    b << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro";
    return b;
}();

struct Forma {
    explicit Forma(TAplicacion* app) {
        ventana = new TFormulario;
        ventana->resize(900, 600);
        for (int n : {1, 2}) {
            auto* b = new TBarra(ventana, n);
            b->Aplicacion = app;
            b->Fichero = n == 1 ? 17 : 18;
            b->SetTipoBarra(n == 1 ? TbMaestro : Detalle1);
            b->Ultimo = true;
            auto* g = new TTabla(ventana);
            g->move(400, n * 220 - 180);
            for (const char* c : n == 1 ? std::vector<const char*>{"COD", "NOM"}
                                        : std::vector<const char*>{"LIN", "ART", "NOM_9_ART", "DES"})
                g->AnadirColumna(c, c);
            b->SetGrid(g);
            barras[n] = b;
        }
        barras[1]->Botones = kBotones;
        barras[1]->SetConstruir(true);
        barras[1]->BarraRelacionada[1] = barras[2];
        barras[2]->BarraRelacionada[1] = barras[1];
        int y = 40;
        for (const Control& c : kControles) {
            auto* e = new TEntrada(ventana);
            e->SetTipo(c.tipo);
            e->setObjectName(c.nombre);
            e->Field = c.campo;
            e->Barra = c.barra;
            e->move(10, y += 25);
            if (c.clave) barras[c.barra]->SetCampoClave(c.clave, e);
            campos[c.nombre] = e;
        }
        campos["Descripcion"]->UltimoDetalle = true;
        barras[1]->CampoFoco = campos["Nombre"];
        ventana->show();
        ventana->activateWindow();
        QTest::qWaitForWindowActive(ventana);
    }
    ~Forma() { delete ventana.data(); }
    TBarra* Maestro() const { return barras.at(1); }
    TBarra* Lineas() const { return barras.at(2); }
    TEntrada* operator[](const char* n) const { return campos.at(n); }
    void Clave(const char* nombre, const QVariant& v) {
        TEntrada* e = campos.at(nombre);
        e->SetValor(v);
        barras.at(e->Barra)->SalidaCampoClave(e->NumerodeClave, e);
    }
    // The user types a line and leaves its last field.
    void Linea(int lin, const QString& art, const QString& des) {
        Clave("Linea", lin);
        campos.at("Articulo")->SetValor(art);
        campos.at("Descripcion")->SetValor(des);
        Lineas()->SalidaCampoDetalle(campos.at("Descripcion"), true);
    }
    db::TTablaMemoria& Datos() const { return *Maestro()->FicheroDetalle[1]; }

    QPointer<TFormulario> ventana;
    std::map<int, TBarra*> barras;
    std::map<std::string, TEntrada*> campos;
};

class Grabacion : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(9, {Columna("COD", T::Texto, 10, 1), Columna("NOM", T::Texto, 40)});
        empresa.CrearTabla(17, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                                Columna("COD", T::Entero, 0, 3), Columna("NOM", T::Texto, 40),
                                Columna("OBS", T::Memo), Columna("DTO", T::Real), Columna("IMP", T::Real)});
        empresa.CrearTabla(18, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2),
                                Columna("COD", T::Entero, 0, 3), Columna("LIN", T::Entero, 0, 4),
                                Columna("ART", T::Texto, 10), Columna("DES", T::Texto, 40), Columna("OBS", T::Memo)});
        otra_ = empresa.CrearOtraAplicacion(45, "VKT");
        std::vector<db::DefColumna> log{Columna("COD", T::Entero, 0, 1), Columna("FEC", T::Entero),
                                        Columna("HOR", T::Entero),         Columna("USU", T::Entero),
                                        Columna("BDAT", T::Texto, 6),      Columna("OPE", T::Entero),
                                        Columna("APL", T::Texto, 6),       Columna("FIC", T::Entero)};
        for (int i = 1; i <= 6; ++i) log.push_back(Columna(QStringLiteral("CLA%1").arg(i), T::Texto, 40));
        empresa.CrearTablaOtra(45, 15, log);
        // The rights file, empty: every right granted (an unreadable one denies).
        empresa.CrearTablaOtra(45, 13,
                               {Columna("USU", T::Entero, 0, 1), Columna("PRO", T::Texto, 6, 2),
                                Columna("FIC", T::Entero, 0, 3), Columna("GRA", T::Texto, 1), Columna("BOR", T::Texto, 1)});
        empresa.App->HayVKTComun = true;
        empresa.App->NumeroUsuario = 7;
        auto& c = *empresa.Conexion;
        c.Ejecutar("INSERT INTO EMP009 (COD, NOM) VALUES ('T1', 'Tornillo')");
        c.Ejecutar("INSERT INTO EMP009 (COD, NOM) VALUES ('T2', 'Tuerca')");
        c.Ejecutar("INSERT INTO EMP017 (ANO, SER, COD, NOM) VALUES (2024, 'A', 1, 'Uno')");
        c.Ejecutar("INSERT INTO EMP017 (ANO, SER, COD, NOM) VALUES (2024, 'A', 2, 'Dos')");
        c.Ejecutar("INSERT INTO EMP018 (ANO, SER, COD, LIN, ART, DES) VALUES (2024, 'A', 1, 1, 'T1', 'Tornillos')");
        forma = std::make_unique<Forma>(empresa.App.get());
    }

    // A second workstation: its own connection to the company database.
    std::shared_ptr<db::TConexion> OtroPuesto() {
        if (GetParam() == test::MotorPrueba::Escritorio) return db::TConexion::Escritorio(empresa.Carpeta.Fichero("EMP"));
        if (GetParam() == test::MotorPrueba::FirebirdEmbebido)
            return db::TConexion::Firebird(empresa.Conexion->Base(), "SYSDBA", "masterkey");
        const auto s = test::ServidorFirebirdPruebas();
        return db::TConexion::Firebird(empresa.Conexion->Base(), s.Usuario, s.Clave);
    }
    // A connection of another workstation that shares nothing with the
    // company's: on desktop tables a connection of its own to their file.
    std::shared_ptr<db::TConexion> ConexionAparte() {
        if (GetParam() == test::MotorPrueba::Escritorio)
            return db::TConexion::SQLite(empresa.Carpeta.Fichero("EMP") + "/" + db::TConexion::FicheroEscritorio);
        return OtroPuesto();
    }
    int Contar(const QString& sql) { return Filas(sql)[0][0].toInt(); }
    std::vector<QVariantList> Filas(const QString& sql, const QVariantList& p = {}) {
        return empresa.Conexion->LeerFilas(sql, p);
    }
    std::vector<QVariantList> Registro() {
        return otra()->LeerFilas("SELECT OPE, USU, APL, FIC, CLA1, CLA2, CLA3, CLA6 FROM VKT015 ORDER BY COD");
    }
    std::shared_ptr<db::TConexion> otra() { return otra_; }
    // A new form whose lines carry a document (field IMG), with the
    // attachment folder "img" and the work folder "tmp".
    void ConDocumentosDeLinea() {
        QDir(empresa.Carpeta.Ruta()).mkpath("img");
        QDir(empresa.Carpeta.Ruta()).mkpath("tmp");
        empresa.App->RutaImagenes = empresa.Carpeta.Fichero("img");
        empresa.App->RutaTemporales = empresa.Carpeta.Fichero("tmp");
        forma = std::make_unique<Forma>(empresa.App.get());
        auto* imagen = new TImagen(forma->ventana);
        imagen->Barra = 2;
        imagen->Field = "IMG";
    }
    void Documento(int ano, const QString& ser) {
        forma->Clave("Ano", ano);
        forma->Clave("Serie", ser);
    }

    test::EmpresaPrueba empresa;
    Avisos avisos;
    std::unique_ptr<Forma> forma;
    std::shared_ptr<db::TConexion> otra_;
};

TEST_P(Grabacion, LasLineasSeGuardanYSeNumeranEnMemoria) {
    Documento(2024, "A");
    auto& f = *forma;
    EXPECT_EQ(f["Numero"]->Valor().toInt(), 3);
    EXPECT_EQ(f["Linea"]->Valor().toInt(), 1);
    // Leaving the last field stores the line and opens the next one.
    f.Linea(1, "T1", "Primera");
    EXPECT_EQ(f.Datos().RecordCount(), 1);
    EXPECT_EQ(f["Linea"]->Valor().toInt(), 2);
    EXPECT_EQ(f["Descripcion"]->Text(), "");
    EXPECT_EQ(f.Datos().Texto("NOM_9_ART"), "Tornillo");
    // A line with an empty line number stores nothing.
    f["Linea"]->SetValor(0);
    f.Lineas()->SalidaCampoDetalle(f["Descripcion"], true);
    EXPECT_EQ(f.Datos().RecordCount(), 1);
    // The next line after 1, 2 and 5 is 6, also when a filter hides lines.
    f.Maestro()->InsertarRegistroDetalle(1, QStringLiteral("2024\u00FFA\u00FF3\u00FF2"));
    f.Maestro()->InsertarRegistroDetalle(1, QStringLiteral("2024\u00FFA\u00FF3\u00FF5"));
    f.Maestro()->InsertarRegistroDetalle(1, QStringLiteral("2024\u00FFA\u00FF3\u00FF5"));  // already there
    EXPECT_EQ(f.Datos().RecordCount(), 3);
    f.Datos().SetFiltro("LIN=1");
    f.Datos().SetFiltrado(true);
    EXPECT_EQ(f.Lineas()->SiguienteClave(), 6);
    f.Datos().SetFiltrado(false);

    // Changing the article refreshes its name; changing another field reads
    // nothing (a name renamed meanwhile stays as it was shown).
    f.Clave("Linea", 1);
    EXPECT_EQ(f["Descripcion"]->Text(), "Primera");
    f["Articulo"]->SetValor("T2");
    f.Lineas()->SalidaCampoDetalle(f["Articulo"], true);
    ASSERT_TRUE(f.Datos().FindKey({2024, "A", 3, 1}));
    EXPECT_EQ(f.Datos().Texto("NOM_9_ART"), "Tuerca");
    empresa.Conexion->Ejecutar("UPDATE EMP009 SET NOM = 'Renombrada' WHERE COD = 'T2'");
    f["Descripcion"]->SetValor("Cambiada");
    f.Lineas()->SalidaCampoDetalle(f["Descripcion"], false);
    ASSERT_TRUE(f.Datos().FindKey({2024, "A", 3, 1}));
    EXPECT_EQ(f.Datos().Texto("DES"), "Cambiada");
    EXPECT_EQ(f.Datos().Texto("NOM_9_ART"), "Tuerca");
    // An article with no record shows no name.
    f["Articulo"]->SetValor("XX");
    f.Lineas()->SalidaCampoDetalle(f["Articulo"], false);
    ASSERT_TRUE(f.Datos().FindKey({2024, "A", 3, 1}));
    EXPECT_EQ(f.Datos().Texto("NOM_9_ART"), "");
    // Removing the shown line proposes the next free number.
    f.Lineas()->BorradoDetalle();
    EXPECT_EQ(f.Datos().RecordCount(), 2);
    EXPECT_EQ(f["Linea"]->Valor().toInt(), 6);
    EXPECT_TRUE(f.Maestro()->HayModificacion);
}

TEST_P(Grabacion, GrabarEscribeCabeceraLineasRegistroYCola) {
    Documento(2024, "A");
    auto& f = *forma;
    f["Nombre"]->SetValor("Nuevo");
    f.Linea(1, "T1", "Una");
    f.Linea(2, "T2", "Dos");
    ASSERT_TRUE(f.Maestro()->Grabacion()) << avisos.mensajes.join("|").toStdString();
    EXPECT_EQ(Filas("SELECT NOM FROM EMP017 WHERE ANO=2024 AND SER='A' AND COD=3"), std::vector<QVariantList>{{"Nuevo"}});
    const auto lineas = Filas("SELECT LIN, ART, DES FROM EMP018 WHERE COD=3 ORDER BY LIN");
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[1][1].toString(), "T2");
    ASSERT_EQ(empresa.Subidas.size(), 1u);
    EXPECT_EQ(empresa.Subidas[0].Tipo, 1);
    EXPECT_EQ(empresa.Subidas[0].Fichero, 17);
    EXPECT_EQ(empresa.Subidas[0].Claves.mid(0, 3), (QStringList{"2024", "A", "3"}));
    const auto log = Registro();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][0].toInt(), 1);
    EXPECT_EQ(log[0][1].toInt(), 7);
    EXPECT_EQ(log[0][3].toInt(), 17);
    EXPECT_EQ(log[0][4].toString(), "2024");
    EXPECT_EQ(log[0][5].toString(), "A");
    EXPECT_EQ(log[0][6].toString(), "3");
    // The form shows the next number of the series, empty, with no lines.
    EXPECT_EQ(f["Ano"]->Valor().toInt(), 2024);
    EXPECT_EQ(f["Serie"]->Text(), "A");
    EXPECT_EQ(f["Numero"]->Valor().toInt(), 4);
    EXPECT_EQ(f["Nombre"]->Text(), "");
    EXPECT_EQ(f.Datos().RecordCount(), 0);
    EXPECT_FALSE(f.Maestro()->EstaLeyendo());

    // Reading it back shows its lines; a second save rewrites them, no more.
    f.Clave("Numero", 3);
    EXPECT_EQ(f["Nombre"]->Text(), "Nuevo");
    ASSERT_EQ(f.Datos().RecordCount(), 2);
    ASSERT_TRUE(f.Datos().FindKey({2024, "A", 3, 2}));
    EXPECT_EQ(f.Datos().Texto("NOM_9_ART"), "Tuerca");
    f["Nombre"]->SetValor("Cambiado");
    ASSERT_TRUE(f.Maestro()->Grabacion());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP018 WHERE COD=3")[0][0].toInt(), 2);
    EXPECT_EQ(Filas("SELECT NOM FROM EMP017 WHERE COD=3")[0][0].toString(), "Cambiado");
    EXPECT_EQ(Registro().size(), 2u);
}

TEST_P(Grabacion, LosVetosYLosDatosQueFaltanNoEscribenNada) {
    struct Caso {
        const char* nombre;
        std::function<void(Forma&)> preparar;
        const char* mensaje;  // nullptr: none
    };
    const Caso casos[] = {
        {"veto del formulario", [](Forma& f) { f.Maestro()->OnAntesdeGrabar = [](QObject*, bool& no) { no = true; }; },
         nullptr},
        {"campo obligatorio vacío", [](Forma& f) { f["Nombre"]->Obligatorio = true; }, "Faltan datos para grabar registro"},
        {"línea sin un dato obligatorio",
         [](Forma& f) {
             f["Nombre"]->SetValor("X");
             f["Articulo"]->Obligatorio = true;
             f.Clave("Linea", 1);
             f["Descripcion"]->SetValor("sin artículo");
             f.Lineas()->SalidaCampoDetalle(f["Descripcion"], true);
         },
         "Faltan datos para grabar la línea"},
        {"el otro terminal sin Ultimo",
         [this](Forma& f) {
             f.Maestro()->Ultimo = false;
             OtroPuesto()->Ejecutar("INSERT INTO EMP017 (ANO, SER, COD, NOM) VALUES (2024, 'A', 3, 'Otro')");
         },
         "Un registro con ese código ha sido grabado desde otro terminal"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        forma = std::make_unique<Forma>(empresa.App.get());
        avisos.mensajes.clear();
        Documento(2024, "A");
        c.preparar(*forma);
        const auto antes = Filas("SELECT COUNT(*) FROM EMP017")[0][0].toInt();
        EXPECT_FALSE(forma->Maestro()->Grabacion());
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP017")[0][0].toInt(), antes);
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP018")[0][0].toInt(), 1);
        EXPECT_TRUE(empresa.Subidas.empty());
        EXPECT_TRUE(Registro().empty());
        EXPECT_EQ(avisos.mensajes.value(0), c.mensaje ? QString(c.mensaje) : QString());
        EXPECT_FALSE(forma->Maestro()->EstaLeyendo());
    }
}

TEST_P(Grabacion, ElCodigoTomadoPorOtroTerminalSeRenumeraConSusLineas) {
    Documento(2024, "A");
    auto& f = *forma;
    ASSERT_EQ(f["Numero"]->Valor().toInt(), 3);
    f["Nombre"]->SetValor("Mío");
    f.Linea(1, "T1", "a");
    f.Linea(2, "T2", "b");
    OtroPuesto()->Ejecutar("INSERT INTO EMP017 (ANO, SER, COD, NOM) VALUES (2024, 'A', 3, 'Del otro')");
    ASSERT_TRUE(f.Maestro()->Grabacion()) << avisos.mensajes.join("|").toStdString();
    EXPECT_EQ(avisos.mensajes, (QStringList{"Un registro con ese código ha sido grabado desde otro terminal",
                                            "El programa ha asignado como nuevo código el número 4"}));
    EXPECT_EQ(Filas("SELECT NOM FROM EMP017 WHERE COD=3")[0][0].toString(), "Del otro");
    EXPECT_EQ(Filas("SELECT NOM FROM EMP017 WHERE COD=4")[0][0].toString(), "Mío");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP018 WHERE COD=4")[0][0].toInt(), 2);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP018 WHERE COD=3")[0][0].toInt(), 0);
    EXPECT_EQ(empresa.Subidas.at(0).Claves.value(2), "4");
    EXPECT_EQ(f["Numero"]->Valor().toInt(), 5);
}

// Another workstation's save holds the new record's code and the two after
// it (its inserts not yet committed). A bar that chooses its codes takes the
// first free one past them, with its lines, and asks nothing: nothing was
// stored under its code. One that does not waits a moment (telling the user
// after a second) and then says another workstation is saving that code;
// when that save commits meanwhile, the code is stored and the form's
// refusal is given. Nothing is written but the record saved.
TEST_P(Grabacion, UnCodigoRetenidoPorOtroTerminal) {
    if (GetParam() == test::MotorPrueba::Escritorio) GTEST_SKIP() << "one writer at a time on a desktop file";
    struct ConEsperas : test::AvisosLineaUno {
        int esperas = 0;
        void Espera(const QString&, const QString&) override { ++esperas; }
    };
    const struct {
        const char* nombre;
        bool ultimo;
        int confirmaTrasMs;  // 0: the hold outlasts the save
        bool graba;
        QStringList mensajes;
        int esperas;
    } casos[] = {
        {"the bar chooses its codes", true, 0, true, {"El programa ha asignado como nuevo código el número 6"}, 0},
        {"the bar does not choose", false, 0, false, {"Otro puesto está grabando un registro con ese código"}, 1},
        {"the other commits meanwhile", false, 500, false, {"Un registro con ese código ha sido grabado desde otro terminal"}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresa.Conexion->Ejecutar("DELETE FROM EMP017 WHERE COD > 2");
        empresa.Conexion->Ejecutar("DELETE FROM EMP018 WHERE COD > 2");
        forma = std::make_unique<Forma>(empresa.App.get());
        Documento(2024, "A");
        auto& f = *forma;
        f.Maestro()->Ultimo = c.ultimo;
        f.Clave("Numero", 3);
        f["Nombre"]->SetValor("Mío");
        f.Linea(1, "T1", "a");
        // The other workstation, on a thread of its own: its save ends when
        // the form's save is seen, or commits after a moment.
        auto otro = OtroPuesto();
        std::promise<void> retenidos, visto;
        std::thread puesto([&] {
            otro->IniciarTransaccion();
            for (int n = 3; n <= 5; ++n)
                otro->Ejecutar("INSERT INTO EMP017 (ANO, SER, COD, NOM) VALUES (2024, 'A', ?, 'Otro')", {n});
            retenidos.set_value();
            if (c.confirmaTrasMs) {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.confirmaTrasMs));
                otro->Confirmar();
                return;
            }
            visto.get_future().wait_for(std::chrono::seconds(60));
            otro->Deshacer();
        });
        retenidos.get_future().wait();
        test::EnServicio<ConEsperas> av;
        empresa.Subidas.clear();
        EXPECT_EQ(f.Maestro()->Grabacion(), c.graba) << av.mensajes.join("|").toStdString();
        visto.set_value();
        puesto.join();
        EXPECT_EQ(av.mensajes, c.mensajes);
        EXPECT_TRUE(av.preguntas.empty());
        EXPECT_EQ(av.esperas, c.esperas);
        EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP017 WHERE NOM = 'Mío'"), c.graba ? 1 : 0);
        EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP017 WHERE NOM = 'Otro'"), c.confirmaTrasMs ? 3 : 0);
        EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP018 WHERE COD > 2"), c.graba ? 1 : 0);
        if (c.graba) {
            EXPECT_EQ(Contar("SELECT COD FROM EMP017 WHERE NOM = 'Mío'"), 6);
            EXPECT_EQ(Contar("SELECT COD FROM EMP018 WHERE COD > 2"), 6);
            ASSERT_EQ(empresa.Subidas.size(), 1u);
            EXPECT_EQ(empresa.Subidas[0].Claves.value(2), "6");
        } else {
            EXPECT_EQ(f["Numero"]->Valor().toInt(), 3);  // the form keeps what was typed
            EXPECT_TRUE(empresa.Subidas.empty());
        }
    }
}

// Another workstation stores, each time, the very code this save is about
// to insert (it commits it just as the save's transaction begins): the
// first time the user is asked whether another code is looked for; after
// the Yes, a code stored meanwhile is passed for the next free one without
// going back to the user, and the save is stored, never refused.
TEST_P(Grabacion, CadaCodigoQueOtroTerminalGrabaSePasaTrasElSi) {
    if (GetParam() == test::MotorPrueba::Escritorio) GTEST_SKIP() << "one writer at a time on a desktop file";
    Documento(2024, "A");
    auto& f = *forma;
    ASSERT_EQ(f["Numero"]->Valor().toInt(), 3);
    f["Nombre"]->SetValor("Mío");
    f.Linea(1, "T1", "a");
    auto otro = OtroPuesto();
    int grabadas = 0;
    f.Maestro()->OnAntesdeEscribir = [&](QObject*) {
        if (grabadas >= 1000) return;
        ++grabadas;
        otro->Ejecutar("INSERT INTO EMP017 (ANO, SER, COD, NOM) VALUES (2024, 'A', ?, 'Otro')", {f["Numero"]->Valor().toInt()});
    };
    ASSERT_TRUE(f.Maestro()->Grabacion()) << avisos.mensajes.join("|").toStdString();
    // Code 3 stored: the question, then code 4; stored too: code 5.
    EXPECT_EQ(avisos.mensajes, (QStringList{"Un registro con ese código ha sido grabado desde otro terminal",
                                            "El programa ha asignado como nuevo código el número 5"}));
    EXPECT_EQ(grabadas, 2);
    EXPECT_EQ(Filas("SELECT COD FROM EMP017 WHERE NOM = 'Otro' ORDER BY COD"), (std::vector<QVariantList>{{3}, {4}}));
    EXPECT_EQ(Filas("SELECT COD FROM EMP017 WHERE NOM = 'Mío'"), (std::vector<QVariantList>{{5}}));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP018 WHERE COD = 5"), 1);
}

TEST_P(Grabacion, UnFalloEnLaSegundaLineaDeshaceTodaLaGrabacion) {
    // Two lines with the same description break an index of the database.
    empresa.Conexion->Ejecutar("CREATE UNIQUE INDEX EMP018_DES ON EMP018 (DES)");
    Documento(2024, "A");
    auto& f = *forma;
    f.Clave("Numero", 1);
    ASSERT_EQ(f.Datos().RecordCount(), 1);
    f["Nombre"]->SetValor("Cambiado");
    f.Linea(2, "T2", "Tornillos");
    EXPECT_FALSE(f.Maestro()->Grabacion());
    EXPECT_EQ(avisos.mensajes.value(0), "No se ha podido grabar el registro");
    EXPECT_EQ(Filas("SELECT NOM FROM EMP017 WHERE COD=1")[0][0].toString(), "Uno");
    EXPECT_EQ(Filas("SELECT LIN, DES FROM EMP018"), (std::vector<QVariantList>{{1, "Tornillos"}}));
    EXPECT_TRUE(Registro().empty());
    EXPECT_TRUE(empresa.Subidas.empty());
    // The document stays on screen for the user to mend.
    EXPECT_EQ(f["Nombre"]->Text(), "Cambiado");
    EXPECT_EQ(f.Datos().RecordCount(), 2);
    EXPECT_FALSE(f.Maestro()->EstaLeyendo());
}

TEST_P(Grabacion, UnDocumentoConMemoYApostrofeSeReleeIgual) {
    auto* notas = new TMemoria(forma->ventana);
    notas->Barra = 1;
    notas->Field = "OBS";
    auto* notasLinea = new TMemoria(forma->ventana);
    notasLinea->Barra = 2;
    notasLinea->Field = "OBS";
    forma->Maestro()->Inicializado = false;  // the new fields join the bars
    forma->Maestro()->Inicializar(false, false);
    forma->Lineas()->Inicializado = false;
    forma->Lineas()->Inicializar(false, false);
    Documento(2024, "O'B");
    auto& f = *forma;
    f["Nombre"]->SetValor("D'Angelo");
    const QString memo = QStringLiteral("Primera línea\nSegunda con 'comillas'");
    notas->SetValor(memo + " (cabecera)");
    for (int lin = 1; lin <= 3; ++lin) {
        f.Clave("Linea", lin);
        f["Articulo"]->SetValor("T1");
        if (lin == 3) notasLinea->SetValor(memo);
        f["Descripcion"]->SetValor(QStringLiteral("L'%1").arg(lin));
        f.Lineas()->SalidaCampoDetalle(f["Descripcion"], true);
    }
    f.Maestro()->AsignarCamposDetalle(1, QStringLiteral("2024\u00FFO'B\u00FF1\u00FF2"), "OBS", memo);
    ASSERT_TRUE(f.Maestro()->Grabacion()) << avisos.mensajes.join("|").toStdString();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP018 WHERE SER=?", {"O'B"})[0][0].toInt(), 3);
    f.Clave("Numero", 1);
    EXPECT_EQ(f["Nombre"]->Text(), "D'Angelo");
    ASSERT_EQ(f.Datos().RecordCount(), 3);
    ASSERT_TRUE(f.Datos().FindKey({2024, "O'B", 1, 2}));
    EXPECT_EQ(f.Datos().Texto("DES"), "L'2");
    EXPECT_EQ(f.Datos().Texto("OBS"), memo);
    EXPECT_EQ(notas->Text(), memo + " (cabecera)");
    // The line's memo field shows the line's memo.
    f.Clave("Linea", 3);
    EXPECT_EQ(notasLinea->Text(), memo);
    // A new record starts with an empty memo.
    f.Clave("Numero", 2);
    EXPECT_EQ(notas->Text(), "");
}

TEST_P(Grabacion, BorrarQuitaCabeceraYLineasYRegistraLaOperacion) {
    Documento(2024, "A");
    auto& f = *forma;
    f.Clave("Numero", 1);
    avisos.respuesta = false;
    EXPECT_FALSE(f.Maestro()->BorradoMaestro(true));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP017 WHERE COD=1")[0][0].toInt(), 1);
    avisos.respuesta = true;
    avisos.mensajes.clear();
    ASSERT_TRUE(f.Maestro()->BorradoMaestro(true)) << avisos.mensajes.join("|").toStdString();
    EXPECT_EQ(avisos.mensajes, QStringList{"¿Está seguro que desea borrar el registro?"});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP017 WHERE COD=1")[0][0].toInt(), 0);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM EMP018")[0][0].toInt(), 0);
    ASSERT_EQ(empresa.Subidas.size(), 1u);
    EXPECT_EQ(empresa.Subidas[0].Tipo, 2);
    const auto log = Registro();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][0].toInt(), 2);
    EXPECT_EQ(log[0][6].toString(), "1");
    EXPECT_EQ(f["Serie"]->Text(), "A");
    EXPECT_EQ(f["Numero"]->Text(), "");

    // Another workstation deleted it first: reported, nothing logged.
    f.Clave("Numero", 2);
    OtroPuesto()->Ejecutar("DELETE FROM EMP017 WHERE COD=2");
    avisos.mensajes.clear();
    EXPECT_FALSE(f.Maestro()->BorradoMaestro(false));
    EXPECT_EQ(avisos.mensajes, QStringList{"El registro ha sido borrado desde otro terminal"});
    EXPECT_EQ(Registro().size(), 1u);
    EXPECT_EQ(empresa.Subidas.size(), 1u);
}

TEST_P(Grabacion, ElBotonGrabaTambienLosDocumentosDeLasLineas) {
    ConDocumentosDeLinea();
    Documento(2024, "A");
    auto& f = *forma;
    f.Linea(1, "T1", "Con contrato");
    const QString nombre = NombreAdjunto("EMP", "IMG", {2024, "A", 3, 1});
    const auto ruta = [this](const char* carpeta, const QString& n) {
        return empresa.Carpeta.Fichero(carpeta) + "/" + n;
    };
    // The work copy of the line's contract, and a stored sheet the user
    // removed from the line.
    test::EscribirBytes(ruta("tmp", nombre + ".PDF"), "contrato");
    test::EscribirBytes(ruta("img", nombre + ".XLS"), "viejo");
    ASSERT_TRUE(f.Maestro()->Iconos[size_t(f.Maestro()->BotonGrabar)]->isEnabled());
    f.Maestro()->Iconos[size_t(f.Maestro()->BotonGrabar)]->click();
    ASSERT_EQ(Filas("SELECT COUNT(*) FROM EMP017 WHERE COD=3")[0][0].toInt(), 1) << avisos.mensajes.join("|").toStdString();
    EXPECT_EQ(test::LeerBytes(ruta("img", nombre + ".PDF")), "contrato");
    EXPECT_FALSE(QFile::exists(ruta("img", nombre + ".XLS")));
    // Reading the document again gives the line its work copy back.
    QFile::remove(ruta("tmp", nombre + ".PDF"));
    f.Clave("Numero", 3);
    EXPECT_EQ(test::LeerBytes(ruta("tmp", nombre + ".PDF")), "contrato");
}

TEST_P(Grabacion, UnGanchoQueLanzaNoDejaTransaccionNiEscrituras) {
    const auto falla = [] { throw std::runtime_error("fallo del formulario"); };
    const struct {
        const char* gancho;
        std::function<void(TBarra&)> poner;
        bool grabado;
        const char* aviso;
    } casos[] = {
        {"preguntas", [&](TBarra& b) { b.OnPreguntasGrabar = [&](QObject*, bool&) { falla(); }; }, false,
         "No se ha podido grabar el registro|fallo del formulario"},
        {"antes de grabar", [&](TBarra& b) { b.OnAntesdeGrabar = [&](QObject*, bool&) { falla(); }; }, false,
         "No se ha podido grabar el registro|fallo del formulario"},
        {"otros procesos", [&](TBarra& b) { b.OnOtrosProcesos = [&](QObject*) { falla(); }; }, false,
         "No se ha podido grabar el registro|fallo del formulario"},
        {"grabar", [&](TBarra& b) { b.OnGrabar = [&](QObject*) { falla(); }; }, false,
         "No se ha podido grabar el registro|fallo del formulario"},
        // After the commit the record is stored and the form moves on.
        {"después de grabar", [&](TBarra& b) { b.OnDespuesdeGrabar = [&](QObject*) { falla(); }; }, true,
         "El registro se ha grabado, pero han fallado los procesos posteriores|fallo del formulario"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gancho);
        forma = std::make_unique<Forma>(empresa.App.get());
        test::EnServicio<test::AvisosGrabados> dos;
        Documento(2024, "A");
        auto& f = *forma;
        f["Nombre"]->SetValor("Nuevo");
        f.Linea(1, "T1", "Una");
        c.poner(*f.Maestro());
        EXPECT_EQ(f.Maestro()->Grabacion(), c.grabado);
        EXPECT_EQ(dos.avisos, QStringList{c.aviso});
        EXPECT_FALSE(empresa.Conexion->EnTransaccion());
        EXPECT_FALSE(otra()->EnTransaccion());
        EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP017 WHERE COD=3"), c.grabado ? 1 : 0);
        EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP018 WHERE COD=3"), c.grabado ? 1 : 0);
        EXPECT_EQ(Registro().size(), c.grabado ? 1u : 0u);
        EXPECT_EQ(empresa.Subidas.size(), c.grabado ? 1u : 0u);
        EXPECT_FALSE(f.Maestro()->EstaLeyendo());
        // Another workstation writes at once: nothing is left locked.
        EXPECT_EQ(ConexionAparte()->Ejecutar("UPDATE EMP017 SET NOM='Otro' WHERE COD=2"), 1);
        if (c.grabado) {
            EXPECT_EQ(f["Numero"]->Valor().toInt(), 4);
        } else {
            EXPECT_EQ(f["Nombre"]->Text(), "Nuevo");
            EXPECT_EQ(f.Datos().RecordCount(), 1);
        }
    }
}

TEST_P(Grabacion, UnRegistroCambiadoDesdeOtroTerminalNoSeSobrescribe) {
    // Each case reads document 1 with a discount shown whose stored value has
    // no exact decimal form and an amount the form does not show.
    const struct {
        const char* nombre;
        const char* otro;  // what the other workstation saves meanwhile; nullptr: nothing
        bool grabado;
    } casos[] = {
        {"nadie lo cambia", nullptr, true},
        {"otro cambia el nombre", "UPDATE EMP017 SET NOM='Del otro' WHERE COD=1", false},
        {"otro escribe el mismo nombre", "UPDATE EMP017 SET NOM='Mío' WHERE COD=1", true},
        // What the form does not write stays as the other left it.
        {"otro cambia un campo que no se muestra", "UPDATE EMP017 SET IMP=7 WHERE COD=1", true},
        {"otro cambia sus líneas", "UPDATE EMP018 SET DES='Del otro' WHERE COD=1", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        forma = std::make_unique<Forma>(empresa.App.get());
        avisos.mensajes.clear();
        empresa.Subidas.clear();
        otra()->Ejecutar("DELETE FROM VKT015");
        empresa.Conexion->Ejecutar("UPDATE EMP017 SET NOM='Uno', DTO=?, IMP=1 WHERE COD=1", {0.1 + 0.2});
        Documento(2024, "A");
        auto& f = *forma;
        f.Clave("Numero", 1);
        ASSERT_EQ(f["Nombre"]->Text(), "Uno");
        f["Nombre"]->SetValor("Mío");
        f.Linea(2, "T2", "Añadida");
        if (c.otro) ConexionAparte()->Ejecutar(c.otro);
        const auto antes = Filas("SELECT NOM, IMP FROM EMP017 WHERE COD=1");
        const auto lineasAntes = Filas("SELECT LIN, DES FROM EMP018 WHERE COD=1 ORDER BY LIN");
        EXPECT_EQ(f.Maestro()->Grabacion(), c.grabado);
        EXPECT_FALSE(empresa.Conexion->EnTransaccion());
        if (c.grabado) {
            EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join("|").toStdString();
            EXPECT_EQ(Filas("SELECT NOM, IMP FROM EMP017 WHERE COD=1"),
                      (std::vector<QVariantList>{{"Mío", antes[0][1]}}));
            EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP018 WHERE COD=1"), 2);
            continue;
        }
        EXPECT_EQ(avisos.mensajes, QStringList{"El registro ha sido modificado desde otro terminal"});
        EXPECT_EQ(Filas("SELECT NOM, IMP FROM EMP017 WHERE COD=1"), antes);
        EXPECT_EQ(Filas("SELECT LIN, DES FROM EMP018 WHERE COD=1 ORDER BY LIN"), lineasAntes);
        EXPECT_TRUE(Registro().empty());
        // The form keeps what the user typed.
        EXPECT_EQ(f["Nombre"]->Text(), "Mío");
        EXPECT_EQ(f.Datos().RecordCount(), 2);
        // Read again, the record is saved over the other's values.
        f.Clave("Numero", 1);
        f["Nombre"]->SetValor("Mío");
        EXPECT_TRUE(f.Maestro()->Grabacion());
        EXPECT_EQ(Filas("SELECT NOM FROM EMP017 WHERE COD=1")[0][0].toString(), "Mío");
    }
}

TEST_P(Grabacion, UnRegistroBorradoDesdeOtroTerminalNoSeVuelveAGrabar) {
    Documento(2024, "A");
    auto& f = *forma;
    f.Clave("Numero", 1);
    ASSERT_EQ(f["Nombre"]->Text(), "Uno");
    f["Nombre"]->SetValor("Mío");
    f.Linea(2, "T2", "Añadida");
    auto otro = ConexionAparte();
    otro->Ejecutar("DELETE FROM EMP018 WHERE COD=1");
    otro->Ejecutar("DELETE FROM EMP017 WHERE COD=1");
    avisos.mensajes.clear();
    empresa.Subidas.clear();
    EXPECT_FALSE(f.Maestro()->Grabacion());
    EXPECT_FALSE(empresa.Conexion->EnTransaccion());
    EXPECT_EQ(avisos.mensajes, QStringList{"El registro ha sido borrado desde otro terminal"});
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP017 WHERE COD=1"), 0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP018 WHERE COD=1"), 0);
    EXPECT_TRUE(empresa.Subidas.empty());
    EXPECT_TRUE(Registro().empty());
    // The form keeps what the user typed.
    EXPECT_EQ(f["Nombre"]->Text(), "Mío");
    EXPECT_EQ(f.Datos().RecordCount(), 2);
}

TEST_P(Grabacion, UnDocumentoDeLineaQueNoSeGuardaNoDeshaceLaGrabacion) {
    ConDocumentosDeLinea();
    Documento(2024, "A");
    auto& f = *forma;
    f["Nombre"]->SetValor("Firmado");
    f.Linea(1, "T1", "Contrato");
    const QString nombre = NombreAdjunto("EMP", "IMG", {2024, "A", 3, 1}) + ".PDF";
    test::EscribirBytes(empresa.Carpeta.Fichero("tmp") + "/" + nombre, "contrato");
    // A folder where the stored copy goes: the copy cannot be written.
    QDir(empresa.Carpeta.Fichero("img")).mkpath(nombre);
    const auto f1 = [&] {
        f["Nombre"]->Edicion->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QApplication::processEvents();
    };
    f1();
    EXPECT_EQ(avisos.mensajes, QStringList{"No se han podido guardar los documentos de las líneas"});
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP017 WHERE COD=3"), 1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP018 WHERE COD=3"), 1);
    EXPECT_EQ(Registro().size(), 1u);
    EXPECT_EQ(f["Numero"]->Valor().toInt(), 4);
    EXPECT_EQ(f["Nombre"]->Text(), "");
    // The stored number read again and saved with F1 is updated in place.
    f.Clave("Numero", 3);
    ASSERT_EQ(f["Nombre"]->Text(), "Firmado");
    f["Nombre"]->SetValor("Cambiado");
    avisos.mensajes.clear();
    f1();
    EXPECT_EQ(avisos.mensajes, QStringList{"No se han podido guardar los documentos de las líneas"});
    EXPECT_EQ(Filas("SELECT COD, NOM FROM EMP017 ORDER BY COD"),
              (std::vector<QVariantList>{{1, "Uno"}, {2, "Dos"}, {3, "Cambiado"}}));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP018 WHERE COD=3"), 1);
}

// The stored copy of a line's document is replaced whole or not at all: a
// copy that cannot be put in place leaves the old one as it was.
TEST_P(Grabacion, UnDocumentoDeLineaQueNoSeReemplazaDejaElAnterior) {
    ConDocumentosDeLinea();
    Documento(2024, "A");
    auto& f = *forma;
    f.Linea(1, "T1", "Contrato");
    const QString nombre = NombreAdjunto("EMP", "IMG", {2024, "A", 3, 1}) + ".PDF";
    const QString guardado = empresa.Carpeta.Fichero("img") + "/" + nombre;
    test::EscribirBytes(empresa.Carpeta.Fichero("tmp") + "/" + nombre, "contrato nuevo");
    test::EscribirBytes(guardado, "contrato firmado");
    os::SimularFalloReemplazo([&](const QString& d) { return QFileInfo(d).fileName() == nombre; });
    f.Maestro()->Iconos[size_t(f.Maestro()->BotonGrabar)]->click();
    os::SimularFalloReemplazo(nullptr);
    EXPECT_EQ(avisos.mensajes, QStringList{"No se han podido guardar los documentos de las líneas"});
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMP017 WHERE COD=3"), 1);
    EXPECT_EQ(test::LeerBytes(guardado), "contrato firmado");
    EXPECT_EQ(QDir(empresa.Carpeta.Fichero("img")).entryList(QDir::Files), QStringList{nombre});
}

INSTANTIATE_TEST_SUITE_P(Motores, Grabacion,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
