// The program parameters: the loader of the parameter record from the
// workstation keys and data file 16, the secrets kept protected, the
// conversion markers and the cloud sign-in of the accounting link.
#include <gtest/gtest.h>

#include <QVariantMap>
#include <stdexcept>

#include "EmpresaReglas.h"
#include "data/Configuracion.h"
#include "data/Escritura.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/security/SecretoProtegido.h"
#include "rules/ParametrosActual.h"
#include "rules/ParametrosEmpresa.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Separates the values of a list passed to GrabarCamposParametros; the column names of the same
// call are separated by commas.
const QString S = QString(QChar(0x00FF));

// Each test writes records and workstation keys, runs the loader through Cargar and looks at the
// shared parameter record or at the stored columns.
class Parametros : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(16, 45, 101);
        // The services are emptied before the printer list is installed. The function reads the
        // member when it is called, so a test can fill impresoras after SetUp.
        ServiciosCargaParametros() = {};
        ServiciosCargaParametros().ListaImpresoras = [this] { return impresoras; };
        EstablecerClienteCuentas(nullptr);
    }
    void TearDown() override {
        // The printer function points at this fixture and the account client may point at an
        // object local to a test, so both are dropped here.
        ServiciosCargaParametros() = {};
        EstablecerClienteCuentas(nullptr);
        EmpresaReglas::TearDown();
    }
    // Writes a record of data file 16 with the given fields (the record is replaced).
    void Registro(int cod, const QVariantMap& campos) {
        // Deleting first means that a column not named in the new call loses its old value, which
        // is how the tests clear a flag.
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(16) + " WHERE COD = ?", {cod});
        QStringList nombres{"COD"}, marcas{"?"};
        QVariantList valores{cod};
        // Name, mark and value are added in the same turn, so the three lists stay aligned in
        // whatever order the map gives its keys.
        for (auto i = campos.begin(); i != campos.end(); ++i) {
            nombres << i.key();
            marcas << "?";
            valores << i.value();
        }
        empresa.Conexion->Ejecutar("INSERT INTO " + Tabla(16) + " (" + nombres.join(",") + ") VALUES (" +
                                       marcas.join(",") + ")",
                                   valores);
    }
    // Gives the stored text as it is, without opening secrets. A missing record has its own answer
    // so that it is not mistaken for an empty column.
    QString Almacenado(int cod, const QString& campo) {
        const auto filas = empresa.Conexion->LeerFilas("SELECT " + campo + " FROM " + Tabla(16) + " WHERE COD = ?", {cod});
        return filas.empty() ? QString("<sin registro>") : filas.front().value(0).toString();
    }
    bool Existe(int fichero, int cod) {
        return !empresa.Conexion->LeerFilas("SELECT COD FROM " + Tabla(fichero) + " WHERE COD = ?", {cod}).empty();
    }
    // The result refers to the shared record and not to a copy, so a second call changes what an
    // earlier reference shows.
    const RParametrosActual& Cargar() {
        CargarParametrosPrograma();
        return ParametrosActual();
    }

    // Empty by default, which leaves the printer indexes at -1.
    QStringList impresoras;
};

// With empty tables the loader must still give usable values, and it writes as well: it adds the
// records and the warehouse checked at the end.
TEST_P(Parametros, SinRegistrosNiClavesQuedanLosValoresPorDefecto) {
    ParametrosActual().SiRiesgos = true;  // what a previous load left is forgotten
    ParametrosActual().SerieTpv = "X";
    const RParametrosActual& p = Cargar();
    EXPECT_FALSE(p.SiRiesgos || p.SiUtilizacionTPV || p.SiMultialmacen || p.SIRepresentantes || p.SiTrazabilidad ||
                 p.SiAnalitica || p.SiTiendaOnline || p.SiFacturae);
    EXPECT_EQ(p.SerieTpv, "");
    // The defaults that are not zero matter most here, since a plain reset of the record to zeros
    // would miss them.
    EXPECT_EQ(p.CopiasAlb, 1);
    EXPECT_EQ(p.CopiasFac, 1);
    EXPECT_EQ(p.CopiasPRE, 1);
    EXPECT_EQ(p.CopiasPED, 1);
    EXPECT_EQ(p.DecimalesBrutoDefecto, 2);
    EXPECT_EQ(p.DecimalesPVPDefecto, 2);
    EXPECT_EQ(p.NumMesesPMedio, 12);
    EXPECT_EQ(p.ModeloImpreso, 0);
    EXPECT_FALSE(p.SIPDF || p.SiMail);
    EXPECT_TRUE(p.ImprimirCabecera);
    EXPECT_EQ(p.TipoEnlaceContable, 1);
    EXPECT_EQ(p.TipoEcotasa, 1);
    EXPECT_EQ(p.ImpresionTicket.Copias, 1);
    EXPECT_EQ(p.AlmacenDefecto, 1);
    EXPECT_EQ(p.TiendaDefecto, 0);
    EXPECT_EQ(p.BaseContabilidad, "EMP");
    // No printer is -1 and not 0, because the indexes are positions in a list that starts at 0.
    for (int i : {p.IndiceimpresoraTicket, p.IndiceImpresoraTarjetaFidelizacion, p.IndiceImpresoraEtiquetasProductos,
                  p.IndiceImpresoraEtiquetasClientes})
        EXPECT_EQ(i, -1);
    // Records 2 and 3 now exist with their key alone, the single warehouse is created.
    EXPECT_TRUE(Existe(16, 2));
    // Record 1 is not created by the load, unlike 2 and 3, so its absence must be bearable at each
    // start.
    EXPECT_TRUE(Existe(16, 3));
    EXPECT_FALSE(Existe(16, 1));
    EXPECT_EQ(Almacenado(2, "SITPV"), "");
    ASSERT_TRUE(Existe(45, 1));
    EXPECT_EQ(empresa.Conexion->LeerFilas("SELECT NOM FROM " + Tabla(45) + " WHERE COD = 1").front().value(0).toString(),
              "ALMACEN UNICO");
    // The general shop is added only when the till is in use; the next test sees it appear.
    EXPECT_FALSE(Existe(101, 1));
    EXPECT_EQ(empresa.App->MensajeProceso, "Buscando aplicaciones relacionadas");
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
}

// Each row is a whole record 1 and the rules it must trigger. The rows are loaded one after
// another, so they also show that nothing is carried over from the row before.
TEST_P(Parametros, ReglasDelRegistro1) {
    struct Caso {
        const char* nombre;
        QVariantMap r1;
        std::function<void(const RParametrosActual&)> comprobar;
    };
    const std::vector<Caso> casos = {
        {"MODIMP 1 fuerza el modelo 5", {{"MODIMP", 1}, {"NIMP", 12}},
         [](auto& p) {
             // MODIMP 1 overrides the model number, so NIMP 12 is ignored.
             EXPECT_EQ(p.ModeloImpreso, 5);
             EXPECT_TRUE(p.SIPDF && p.SiMail);
         }},
        {"modelo 7 se envía pero no da PDF", {{"MODIMP", 2}, {"NIMP", 7}},
         [](auto& p) {
             // Sending by mail and making a PDF are separate abilities of a model: 7 has the first
             // without the second.
             EXPECT_EQ(p.ModeloImpreso, 7);
             EXPECT_TRUE(p.SiMail);
             EXPECT_FALSE(p.SIPDF);
             EXPECT_TRUE(p.PresupuestoConFotoGen);  // from its layout file
         }},
        {"modelo 3 no mira su fichero", {{"NIMP", 3}}, [](auto& p) { EXPECT_FALSE(p.PresupuestoConFotoGen); }},
        {"modelo 8 sin fichero", {{"NIMP", 8}}, [](auto& p) { EXPECT_FALSE(p.PresupuestoConFotoGen); }},
        {"modelo 100", {{"NIMP", 100}}, [](auto& p) { EXPECT_TRUE(p.SIPDF && p.SiMail); }},
        {"VCLI de un carácter", {{"HISCLI", "*"}, {"VCLI", "*"}},
         [](auto& p) {
             // VCLI is read by position and a missing position counts as off, so a single "*"
             // turns on only the first document type.
             EXPECT_TRUE(p.SiHistoricoCli && p.VPresupuestosCli);
             EXPECT_FALSE(p.VPedidosCli || p.VAlbaranesCli || p.VFActurasCli || p.VRecibosCli);
         }},
        {"sin HISCLI se ignora VCLI", {{"VCLI", "*****"}},
         [](auto& p) { EXPECT_FALSE(p.SiHistoricoCli || p.VPresupuestosCli || p.VRecibosCli); }},
        {"VCLI con guiones no enciende el histórico", {{"HISCLI", "*"}, {"VCLI", "-----"}},
         [](auto& p) { EXPECT_FALSE(p.SiHistoricoCli); }},
        {"VPRO corto", {{"HISPRO", "*"}, {"VPRO", "-*"}},
         [](auto& p) {
             // The same reading for suppliers: in "-*" the first place is off, the second turns on
             // delivery notes, and the places beyond the text are off.
             EXPECT_TRUE(p.SiHistoricoPro && p.VAlbaranesPro);
             EXPECT_FALSE(p.VPedidosPro || p.VFActurasPro || p.VRecibosPro);
         }},
        {"lotes sin trazabilidad", {{"ASILOT", 2}, {"LOTAUT", "*"}},
         [](auto& p) {
             // Without SILOT the two lot settings are ignored, even though they are filled in.
             EXPECT_FALSE(p.SiTrazabilidad || p.SiLotesAutomaticos);
             EXPECT_EQ(p.MetodoAsignacionLotes, 0);
         }},
        {"por caducidad sin fechas de caducidad", {{"SILOT", "*"}, {"LOTAUT", "*"}, {"ASILOT", 3}},
         [](auto& p) {
             // Method 3 goes by expiry date and falls back to 0 when those dates are not in use;
             // automatic lots stay on.
             EXPECT_TRUE(p.SiLotesAutomaticos);
             EXPECT_EQ(p.MetodoAsignacionLotes, 0);
         }},
        {"LIFO", {{"SILOT", "*"}, {"LOTAUT", "*"}, {"ASILOT", 2}},
         [](auto& p) { EXPECT_EQ(p.MetodoAsignacionLotes, 2); }},
        {"comisión 0 se lee 1 con representantes", {{"SIREP", "*"}, {"TIPCOM", 0}, {"IREPRE", "*"}},
         [](auto& p) {
             // Zero is not a valid commission type once representatives are used, so it is read as
             // 1; without them, as in the next row, the field is not read at all.
             EXPECT_EQ(p.TipoComision, 1);
             EXPECT_TRUE(p.SiimpRepresentante);
         }},
        {"sin representantes no se lee la comisión", {{"TIPCOM", 3}, {"IREPRE", "*"}},
         [](auto& p) {
             EXPECT_EQ(p.TipoComision, 0);
             EXPECT_FALSE(p.SiimpRepresentante);
         }},
        {"copias, decimales y meses", {{"COPALB", 3}, {"COPFAC", 0}, {"DECBRU", 4}, {"MESPM", 6}, {"NOCAB", "*"}},
         [](auto& p) {
             EXPECT_EQ(p.CopiasAlb, 3);
             // A count of 0 copies is read as 1, the same value as when the column is empty.
             EXPECT_EQ(p.CopiasFac, 1);
             EXPECT_EQ(p.DecimalesBrutoDefecto, 4);
             EXPECT_EQ(p.NumMesesPMedio, 6);
             EXPECT_FALSE(p.ImprimirCabecera);
         }},
        {"panaderías cobran por albaranes", {{"SIPAN", "*"}}, [](auto& p) { EXPECT_TRUE(p.SiCobrosPorAlbaranes); }},
        {"analítica sin contabilidad enlazada", {{"SIANA", "*"}}, [](auto& p) { EXPECT_FALSE(p.SiAnalitica); }},
        {"unidad y base de la contabilidad", {{"UNID", "D"}, {"BDCON", "CON01"}, {"TIPBDC", 7}},
         [](auto& p) {
             // The drive is stored as a bare letter and gets its colon on loading.
             EXPECT_EQ(p.DiscoContabilidad, "D:");
             EXPECT_EQ(p.BaseContabilidad, "CON01");
             EXPECT_EQ(p.TipoEnlaceContable, 7);
         }},
        {"multialmacén deja el almacén de la clave", {{"SIALM", "*"}}, [](auto& p) { EXPECT_EQ(p.AlmacenDefecto, 4); }},
        {"tienda única", {{"SITPV", "*"}},
         [](auto& p) {
             // With one shop the default is 1 whatever the workstation key says; the row after
             // this one adds SIMTIE and then key 13, set to 5 below, is used.
             EXPECT_TRUE(p.SiUtilizacionTPV);
             EXPECT_EQ(p.TiendaDefecto, 1);
         }},
        {"varias tiendas", {{"SITPV", "*"}, {"SIMTIE", "*"}}, [](auto& p) { EXPECT_EQ(p.TiendaDefecto, 5); }},
        {"datos de la empresa", {{"NIF", "B12345678"}, {"NOM", "Ferretería O'Brien"}, {"POS", 28001}},
         [](auto& p) {
             EXPECT_EQ(p.DatosEmpresa.Nombre, "Ferretería O'Brien");
             EXPECT_EQ(p.DatosEmpresa.NIF, "B12345678");
             EXPECT_EQ(p.DatosEmpresa.Postal, 28001);
         }},
    };
    // Keys 6 and 13 hold the warehouse and the shop of this workstation, here 4 and 5. They are
    // numbers different from the default 1, so a row shows which source was used.
    EscribirParametroPuesto(6, "4");
    EscribirParametroPuesto(13, "5");
    // The answer has three cases: photos, no photos, or nothing when the model has no layout file.
    // Model 3 would get true here and still ends up false, because its file is not taken into
    // account.
    ServiciosCargaParametros().FotoModeloImpreso = [](int modelo) -> std::optional<bool> {
        if (modelo == 8) return std::nullopt;
        return true;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Registro(1, c.r1);
        c.comprobar(Cargar());
    }
    // Created by the rows that use the till, since no test code inserts it.
    EXPECT_EQ(empresa.Conexion->LeerFilas("SELECT DES FROM " + Tabla(101) + " WHERE COD = 1").front().value(0).toString(),
              "TIENDA GENERAL");
}

// The columns of file 16 change their meaning with the record: SITPV is the till in record 1 and
// the online shop in record 2, and DIR is a surname in record 2 and the registry in record 3.
TEST_P(Parametros, RegistrosDosYTresYRecargaTrasDesmarcar) {
    Registro(1, {{"SITPV", "*"}, {"SIRIES", "*"}});
    // Record 2 also carries a quote in SERCOB and a decimal in POR, to see that both survive the
    // reading.
    Registro(2, {{"TELTIC", "*"}, {"COPFAC", 2}, {"SITPV", "*"}, {"RUTPED", "https://tienda"}, {"SERCOB", "O'B"},
                 {"DEXTV", "*"}, {"POR", 50.5}, {"SIANA", "*"}, {"FUN5", 2}, {"DIR", "García"}, {"PAIS", "ES"},
                 {"SIECO", "*"}});
    Registro(3, {{"DIR", "Madrid"}, {"NOT1", "L1"}, {"TEL", "S8"}, {"POB", "T9"}});
    const RParametrosActual& p = Cargar();
    EXPECT_TRUE(p.ImpresionTicket.VendedorTicket);
    EXPECT_EQ(p.ImpresionTicket.Copias, 2);
    EXPECT_TRUE(p.SiTiendaOnline);
    EXPECT_EQ(p.URLTiendaOnline, "https://tienda");
    EXPECT_EQ(p.SerieAlbaranesTiendaOnline, "O'B");
    EXPECT_DOUBLE_EQ(p.PorExitenciasTiendaOnline, 50.5);
    EXPECT_TRUE(p.SiFacturae && p.SiTasaCarnica);
    EXPECT_EQ(p.FormatoFacturae, 2);
    EXPECT_EQ(p.DatosEmpresa.Apellido1, "García");
    EXPECT_EQ(p.DatosEmpresa.Pais, "ES");
    EXPECT_EQ(p.DatosEmpresa.Registro, "Madrid");
    EXPECT_EQ(p.DatosEmpresa.Libro, "L1");
    EXPECT_EQ(p.DatosEmpresa.Seccion, "S8");
    EXPECT_EQ(p.DatosEmpresa.Tomo, "T9");

    // The user clears the seller box and the online shop; the reload turns them off.
    Registro(2, {{"COPFAC", 2}});
    // Refers to the same shared record as p, so the old values have to be checked before this
    // load. Record 3 was not rewritten and keeps its data.
    const RParametrosActual& q = Cargar();
    EXPECT_FALSE(q.ImpresionTicket.VendedorTicket || q.SiTiendaOnline || q.SiFacturae);
    EXPECT_EQ(q.URLTiendaOnline, "");
    EXPECT_EQ(q.DatosEmpresa.Registro, "Madrid");
    // Without the till, record 2's ticket fields are not read.
    Registro(1, {});
    Registro(2, {{"TELTIC", "*"}, {"COPFAC", 3}});
    // Record 2 asks for the seller and 3 copies, but the till is off in record 1, so the seller
    // stays false and the copies stay at 1.
    EXPECT_FALSE(Cargar().ImpresionTicket.VendedorTicket);
    EXPECT_EQ(ParametrosActual().ImpresionTicket.Copias, 1);
}

// Workstation keys are stored by number and by database. Printers are kept by name and turned into
// a position in the list of this machine at each load.
TEST_P(Parametros, ClavesDelPuesto) {
    // "Tiques" appears twice, at 0 and 2, and the expected index is 2: the last match wins.
    impresoras = {"Tiques", "Etiquetas", "Tiques"};
    EscribirParametroPuesto(1, "A'1");
    EscribirParametroPuesto(10, "3");
    EscribirParametroPuesto(14, "Tiques");
    EscribirParametroPuesto(16, "Etiquetas");
    EscribirParametroPuesto(17, "tiques");  // names are compared exactly
    // The last part is empty and gives 0 in the array, while the text of escape characters holds
    // just 27 and 105.
    EscribirParametroPuesto(18, "27|105|");
    EscribirParametroPuesto(19, "0|0|0|0|7");
    // Text that is not a number is read as 0 and does not stop the load.
    EscribirParametroPuesto(21, "no es un número");
    // A path without a final backslash gets one; the next key already has it and must not get a
    // second.
    EscribirParametroPuesto(22, "C:\\FACTURAE");
    EscribirParametroPuesto(23, "C:\\RECIBIDAS\\");
    EscribirParametroPuesto(1, "B");  // written again: replaces, does not take key 10 with it
    const RParametrosActual& p = Cargar();
    EXPECT_EQ(p.SerieAlbaranesClientes, "B");
    EXPECT_EQ(p.VendedorDefecto, 3);
    EXPECT_EQ(p.IndiceimpresoraTicket, 2);
    EXPECT_EQ(p.IndiceImpresoraEtiquetasProductos, 1);
    EXPECT_EQ(p.IndiceImpresoraEtiquetasClientes, -1);
    EXPECT_EQ(p.IndiceImpresoraTarjetaFidelizacion, -1);
    EXPECT_EQ(p.CaracterEscapeCorte, (std::array<int, 3>{27, 105, 0}));
    EXPECT_EQ(p.CaracteresEscapeCorte, QString() + QChar(27) + QChar(105));
    EXPECT_EQ(p.CaracteresEscapeAperturaCajon, QString() + QChar(0) + QChar(7));
    EXPECT_EQ(p.FormaPagoTPV, 0);
    EXPECT_EQ(p.RutaFacturaeEmitidas, "C:\\FACTURAE\\");
    EXPECT_EQ(p.RutafacturaeRecibidas, "C:\\RECIBIDAS\\");

    // The payment type of record 1 when key 21 gives 0; another database has its own keys.
    Registro(1, {{"PAG", 9}});
    // Key 21 has priority, and the payment type of the record is only used because that key gives
    // 0.
    EXPECT_EQ(Cargar().FormaPagoTPV, 9);
    // The database name is part of each key, so after this change the keys written above are no
    // longer found and series and seller return to their defaults.
    empresa.App->BDatos = "OTRA";
    EXPECT_EQ(ClaveParametroPuesto(7), "VKTGES_OTRA_7");
    EXPECT_EQ(Cargar().SerieAlbaranesClientes, "");
    EXPECT_EQ(ParametrosActual().VendedorDefecto, 0);
}

// Protection belongs to the column and not to the caller: the same call seals CONTPV and CLACIE
// and stores NOM as it is.
TEST_P(Parametros, SecretosProtegidosYValoresAntiguosEnClaro) {
    // A copy of today saves them protected ...
    CargarClaveSecretos();
    Registro(1, {{"SITPV", "*"}, {"SIRIES", "*"}});
    // The values go in the order of the column names, so a value out of place would be stored in
    // another column.
    GrabarCamposParametros(1, "CONTPV,CLACIE,NOM", "tpv1" + S + "cierre" + S + "Empresa");
    // The save calls need an existing record, and no load has run yet that would have created
    // record 2.
    ASSERT_TRUE(InsertarRegistro(16, "2"));
    GrabarCamposParametros(2, ColumnasRegistro2, ValoresRegistroParametros(2, {}));
    GrabarCamposParametros(2, "CLACIE,RUTFAC,SITPV", "riesgo" + S + "api-key-1" + S + "*");
    // CLACIE is the closing password in record 1 and the risk password in record 2, so both are
    // checked apart.
    for (auto [cod, campo, claro] : {std::tuple{1, "CONTPV", "tpv1"}, std::tuple{1, "CLACIE", "cierre"},
                                     std::tuple{2, "CLACIE", "riesgo"}, std::tuple{2, "RUTFAC", "api-key-1"}}) {
        // Looks at the raw column, then reads it through LeerCampoParametros, which must give back
        // the clear text.
        const QString guardado = Almacenado(cod, campo);
        EXPECT_TRUE(security::EsSecretoProtegido(guardado)) << campo;
        EXPECT_FALSE(guardado.contains(claro)) << campo;
        EXPECT_EQ(LeerCampoParametros(cod, campo), claro);
    }
    EXPECT_EQ(Almacenado(1, "NOM"), "Empresa");
    const RParametrosActual& p = Cargar();
    EXPECT_EQ(p.ContrasenaTPV, "tpv1");
    EXPECT_EQ(p.ContrasenaCierre, "cierre");
    EXPECT_EQ(p.ContrasenaRiesgo, "riesgo");
    EXPECT_EQ(p.ApikeyTiendaOnline, "api-key-1");

    // ... and what an older copy stored in the clear still loads.
    Registro(1, {{"SITPV", "*"}, {"SIRIES", "*"}, {"CONTPV", "viejo"}});
    // Registro writes the column directly and so skips the sealing, as a value from before the
    // protection would look.
    EXPECT_EQ(Cargar().ContrasenaTPV, "viejo");
    // A record-2 value list has its 25 items, the secrets protected.
    const QStringList items = ValoresRegistroParametros(2, {"*", "2", "clave"}).split(S);
    // Three values were passed; the list is filled up with empty items, so that it matches the
    // columns of record 2 one by one.
    ASSERT_EQ(items.size(), 25);
    EXPECT_TRUE(security::EsSecretoProtegido(items[2]));
    EXPECT_EQ(items[9], "");  // an empty access key stays empty
}

// Sealed as older copies did, with the program's phrase and with a phrase of
// the installation settings.
const QString kSelladoPrograma = "$vks1$AQIDBAUGBwgJCgsMKGJgj9ByYsoj19TavwmHlFkdRL-mScZLFebA";  // "clave-vieja"
// Opens only while the phrase it was sealed with is set; otherwise LeerSecreto gives it back
// unchanged.
const QString kSelladoFrase = "$vks1$FRYXGBkaGxwdHh8gd0m1ImVvzf84w2Diym1hucySLXjAb1Nf2w";     // "tpv-viejo"

// Follows a secret through its life: saved at its greatest length, read from an older sealed form,
// sealed again on saving, and refused when the column is too short.
TEST_P(Parametros, LasContrasenasMasLargasSeGuardanYLasAntiguasTomanLaClave) {
    // The longest values the columns take, in units of the widest UTF-8, on
    // every engine: the risk password of record 2 and the closing one of
    // record 1 (6, the form's length), the cloud and the till ones of record
    // 1 (20, what older copies took); the access key of 200 of record 2.
    const QString ancha = QString(20, QChar(0x20AC));  // "€" x 20: 60 bytes
    // Six characters of three bytes each, 18 bytes, which is longer in bytes than the six plain
    // letters of "Cie-24".
    const QString corta = QString(6, QChar(0x20AC));
    const QString api = QString(200, QChar(0x00F1));
    Registro(1, {{"NOM", "Empresa"}});
    // Record 2 is inserted with its key alone so that the saves below have a row to update.
    ASSERT_TRUE(InsertarRegistro(16, "2"));
    CargarClaveSecretos();
    struct Caso {
        int registro;
        const char* campo;
        QString claro;
    };
    // Record and column go together because CLACIE exists in both records; in record 1 it is saved
    // twice and the second value replaces the first.
    const Caso casos[] = {{2, "CLACIE", corta}, {1, "PASSAS", ancha}, {1, "CLACIE", "Cie-24"},
                          {1, "CLACIE", corta},  {1, "CONTPV", ancha}, {2, "RUTFAC", api}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        ASSERT_NO_THROW(GrabarCamposParametros(c.registro, c.campo, c.claro));
        const QString guardado = Almacenado(c.registro, c.campo);
        // The prefix marks the form sealed with the installation key; a value with it is no longer
        // pending.
        EXPECT_TRUE(guardado.startsWith("$vks2$"));
        EXPECT_FALSE(security::PendienteDeProteger(guardado));
        EXPECT_EQ(LeerCampoParametros(c.registro, c.campo), c.claro);
    }

    // A value an older copy sealed opens, and its next save seals it with the key.
    EscribirValorConfiguracionAplicacion("INSTALL", "CLAVESECRETOS", "frase-de-la-instalacion");
    // Run again after the phrase is written to the settings, so that the phrase is known when the
    // older values are read.
    CargarClaveSecretos();
    Registro(1, {{"SITPV", "*"}, {"SIRIES", "*"}, {"CLACIE", kSelladoPrograma}, {"CONTPV", kSelladoFrase}});
    EXPECT_EQ(Cargar().ContrasenaCierre, "clave-vieja");
    EXPECT_EQ(ParametrosActual().ContrasenaTPV, "tpv-viejo");
    // Loading opens an old value but does not rewrite it, so the column is still pending at this
    // point.
    EXPECT_TRUE(security::PendienteDeProteger(Almacenado(1, "CLACIE")));
    // Reading opens each value and saving seals it with the current key, so this round trip is all
    // the conversion needs.
    GrabarCamposParametros(1, "CLACIE,CONTPV", LeerCampoParametros(1, "CLACIE") + S + LeerCampoParametros(1, "CONTPV"));
    for (auto [campo, claro] : {std::pair{"CLACIE", "clave-vieja"}, std::pair{"CONTPV", "tpv-viejo"}}) {
        const QString guardado = Almacenado(1, campo);
        EXPECT_TRUE(guardado.startsWith("$vks2$")) << campo;
        EXPECT_EQ(LeerCampoParametros(1, campo), claro) << campo;
    }
    // A table still as older copies made it (secret columns of 60) refuses
    // what would be cut, and keeps what it holds.
    empresa.App->CerrarFichero(16);
    empresa.Conexion->Ejecutar(empresa.Conexion->Dialecto().BorrarTabla(Tabla(16)));
    // Takes the present columns of the file and shortens only two of them, so the rest of the
    // table is the same as in use.
    std::vector<CampoCatalogo> antiguos = CamposDeCatalogo(16);
    for (CampoCatalogo& c : antiguos)
        if (c.Campo == "CLACIE" || c.Campo == "PASSAS") c.Longitud = 60;
    // Creating a table may take more than one statement, so they are run in turn.
    for (const QString& sentencia : SentenciasCrearTabla(empresa.Conexion->Dialecto(), Tabla(16), antiguos))
        empresa.Conexion->Ejecutar(sentencia);
    Registro(1, {{"SITPV", "*"}, {"CLACIE", kSelladoPrograma}});
    // The second value seals to 124 characters and cannot fit in 60. The first would fit, yet it
    // must not be stored either: the call saves both columns or none.
    EXPECT_THROW(GrabarCamposParametros(1, "PASSAS,CLACIE", "corta" + S + ancha), db::ErrorBD);
    EXPECT_EQ(Almacenado(1, "CLACIE"), kSelladoPrograma);
    EXPECT_TRUE(Almacenado(1, "PASSAS").isEmpty());
    // The refusal depends on the length of the value and not on the old table, so a short password
    // still goes in.
    GrabarCamposParametros(1, "CLACIE", "corta");
    EXPECT_EQ(LeerCampoParametros(1, "CLACIE"), "corta");

    // The key of the installation is the one of its file, at every load.
    security::EstablecerClaveInstalacion(QByteArray(security::LongitudClaveInstalacion, 'x'));
    // A wrong key was just put in memory. The load must read the real one from its file again, or
    // this password could not be opened.
    EXPECT_EQ(Cargar().ContrasenaCierre, "corta");
}

// A conversion marker is a record of file 16 under its own number. The record alone says that the
// conversion began, and its date says that it ended.
TEST_P(Parametros, MarcadoresDeConversion) {
    Registro(1, {{"NOM", "Empresa"}});
    EXPECT_FALSE(ExisteMarcadorConversion(MarcadorConversionLineasTique));
    EXPECT_EQ(FechaMarcadorConversion(MarcadorConversionLineasTique), 0);
    // Only the key is inserted, so the marker exists while its date is still 0; code that asks
    // just for existence would take an interrupted conversion for a finished one.
    ASSERT_TRUE(InsertarRegistro(16, QString::number(MarcadorConversionClaveOperacion)));  // begun, never ended
    EXPECT_TRUE(ExisteMarcadorConversion(MarcadorConversionClaveOperacion));
    EXPECT_EQ(FechaMarcadorConversion(MarcadorConversionClaveOperacion), 0);
    // The first marker has no record yet and the second does, so setting a date must work both by
    // adding and by updating.
    EstablecerMarcadorConversion(MarcadorConversionLineasTique, 20240315);
    EstablecerMarcadorConversion(MarcadorConversionClaveOperacion, 20240316);
    EXPECT_EQ(FechaMarcadorConversion(MarcadorConversionLineasTique), 20240315);
    EXPECT_EQ(FechaMarcadorConversion(MarcadorConversionClaveOperacion), 20240316);
    // The markers leave the parameters alone.
    EXPECT_EQ(Cargar().DatosEmpresa.Nombre, "Empresa");
    // A load creates records in this same file, and must leave the marker as it was.
    EXPECT_EQ(FechaMarcadorConversion(MarcadorConversionLineasTique), 20240315);
}

TEST_P(Parametros, EnlaceConLaContabilidadLocal) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "the accounting database is looked for as a folder";
    // The number is the position of the application in ExisteAplicacion and BDAPlicacion, so it
    // has to be found before either is read.
    const int n = empresa.App->NumeroDeAplicacion("VKTCON");
    ASSERT_GT(n, 0);
    Registro(1, {{"SIANA", "*"}, {"BDCON", "CON01"}});
    const QString carpeta = empresa.Carpeta.Fichero("VKT/VKTCON/DATOS/CON01");
    // An empty folder with the name of the database is enough for the accounting to be found.
    QDir().mkpath(carpeta);
    EXPECT_TRUE(Cargar().SiAnalitica);
    EXPECT_TRUE(empresa.App->ExisteAplicacion[size_t(n)]);
    EXPECT_EQ(empresa.App->BDAPlicacion[size_t(n)], "CON01");
    // Gone at the next load: the link and analytic accounting are off.
    QDir(carpeta).removeRecursively();
    // SIANA is still marked in the record; analytic accounting also needs the linked database, so
    // it goes off together with the link.
    EXPECT_FALSE(Cargar().SiAnalitica);
    EXPECT_FALSE(empresa.App->ExisteAplicacion[size_t(n)]);
}

// The account service of the family, answering what the test says.
class ServicioCuentasPrueba : public IUsuarios {
public:
    // The loader test needs only ControlDeAcceso, so the other two methods answer with empty data.
    DatosBasesdeDatos2 CodigoBasesdeDatos(const QString&, const QString&, int) override { return {}; }
    DatosComprobarActualizacion2 ComprobarActualizacion(const DatosEntradaAcceso2&) override { return {}; }
    DatosSalidaAcceso2 ControlDeAcceso(const DatosEntradaAcceso2& e) override {
        // The request is kept and counted before the possible failure, so a test can look at it
        // even when the call throws.
        Recibido = e;
        ++Llamadas;
        // Stands for a service that cannot be reached; the loader has to turn the exception into a
        // warning.
        if (Falla) throw std::runtime_error("sin conexión");
        DatosSalidaAcceso2 r;
        r.Resultado = Resultado;
        r.Usuario = "u";
        r.PasswordBBDD = "pbd";
        r.BDatos = "CLOUD1";
        return r;
    }
    // The test sets the answer here before each load, and then reads Llamadas and Recibido.
    int Resultado = 0;
    bool Falla = false;
    int Llamadas = 0;
    DatosEntradaAcceso2 Recibido;
};

// Link type 2 signs in to the account service at each load. The test covers its numbered answers
// and a failed connection, and checks that the password does not reach a message or an output.
TEST_P(Parametros, AccesoALaContabilidadEnLaNube) {
    const QString clave = "S3creta";
    CargarClaveSecretos();
    // The password is sealed by hand because Registro writes the columns as they come.
    Registro(1, {{"TIPBDC", 2}, {"USUSAS", "usu1"}, {"BDSAS", "NUBE"}, {"SIANA", "*"},
                 {"PASSAS", security::ProtegerSecreto(clave)}});
    ServicioCuentasPrueba servicio;
    // The service is a local object handed over by pointer; TearDown removes the pointer
    // afterwards.
    EstablecerClienteCuentas(&servicio);
    struct Caso {
        int resultado;
        bool falla;
        QString mensaje;  // empty: none
    };
    // Result 4 is the successful one and 5 gives no link but no message either. In the last row
    // the number does not matter, because the call throws before answering.
    const std::vector<Caso> casos = {
        {1, false, "El Usuario indicado para el enlace con VKTCON / es incorrecto, revise los parametros"},
        {2, false, "La contraseña indicada para el enlace con VKTCON / es incorrecto, revise los parametros"},
        {3, false, "El Usuario indicado para el enlace con VKTCON / no tiene acceso, revise los parametros"},
        {4, false, ""},
        {5, false, ""},
        {6, false, "El usuario para el enlace con VKTCON / no tiene acceso a la base de datos especificada"},
        {7, false, "El usuario para el enlace con VKTCON / no tiene autorizado el acceso en este momento"},
        {0, true,
         "Error el acceder al sistema de autentificación para el / enlace con VKTCON. Revise su conexión a Internet"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resultado);
        // Messages pile up from load to load, so they are cleared to compare each case with
        // exactly one or none.
        avisos.Mensajes.clear();
        servicio.Resultado = c.resultado;
        servicio.Falla = c.falla;
        // Only one capture can be open at a time, so it is closed right after the load and before
        // the checks, whose own failure texts must not be swallowed.
        testing::internal::CaptureStderr();
        const RParametrosActual& p = Cargar();
        const std::string salida = testing::internal::GetCapturedStderr();
        EXPECT_EQ(avisos.Mensajes, c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
        // A result of 4 alone turns on the web link; result 0 with a failure must leave it off.
        EXPECT_EQ(p.EnlaceContabilidadWeb, c.resultado == 4 && !c.falla);
        EXPECT_FALSE(p.SiAnalitica);  // no accounting database answers here
        // The service gets the password in the clear; no output shows it.
        EXPECT_EQ(servicio.Recibido.Password, clave);
        EXPECT_EQ(servicio.Recibido.Usuario, "usu1");
        EXPECT_EQ(servicio.Recibido.BaseDatos, "NUBE");
        EXPECT_EQ(servicio.Recibido.Programa, 2);
        EXPECT_FALSE(servicio.Recibido.Tipo.has_value());
        // The warnings, the captured error output and the progress text are the three places where
        // the password could show.
        EXPECT_FALSE(avisos.Mensajes.join(" ").contains(clave));
        EXPECT_FALSE(QString::fromStdString(salida).contains(clave));
        EXPECT_FALSE(empresa.App->MensajeProceso.contains(clave));
    }
    // Another kind of link never asks the service.
    EstablecerClienteCuentas(&servicio);
    // The counter is compared with its earlier value, since the cases above have already called
    // the service.
    const int antes = servicio.Llamadas;
    Registro(1, {{"TIPBDC", 3}, {"PASSAS", clave}});
    Cargar();
    EXPECT_EQ(servicio.Llamadas, antes);
}

VKT_MOTORES(Parametros);

// ---- the protection of secrets ----

// The rights of owner, group and others on a file.
QFile::Permissions Modo(const QString& ruta) {
    // Qt also reports the rights of the current user as separate flags; keeping only these nine
    // lets a result be compared with a plain combination.
    return QFileInfo(ruta).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::WriteOther | QFile::ExeOther);
}

// Needs no database engine, so it is a plain TEST. It changes the key and the phrase shared by the
// whole process, and the order of the steps therefore matters.
TEST(SecretoProtegido, ProtegeYRecuperaConLaClaveDeLaInstalacion) {
    CarpetaTemporal carpeta;
    const QString modelo = carpeta.Fichero("INSTALL.VKT");
    EscribirBytes(modelo, "TIPOBD=2\r\n");
    // Others may read this settings file on purpose, to show that the key file follows its owner
    // and group rights but drops that one.
    QFile::setPermissions(modelo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The first call on an empty folder creates the key file; the later one reads it back.
    const QByteArray clave = security::CargarClaveInstalacion(carpeta.Ruta(), modelo);
    ASSERT_EQ(clave.size(), security::LongitudClaveInstalacion);
    const QString fichero = carpeta.Fichero(security::FicheroClaveInstalacion);
    // Private like the settings beside it, never for others; the same key at the next start.
    EXPECT_EQ(Modo(fichero), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(security::CargarClaveInstalacion(carpeta.Ruta(), modelo), clave);
    EXPECT_EQ(QDir(carpeta.Ruta()).entryList(QDir::Files).size(), 2);  // nothing left aside
    CarpetaTemporal otra;
    // Another folder gets another key, and without a settings file to follow, only the owner gets
    // rights.
    EXPECT_NE(security::CargarClaveInstalacion(otra.Ruta(), QString()), clave);
    EXPECT_EQ(Modo(otra.Fichero(security::FicheroClaveInstalacion)), QFile::ReadOwner | QFile::WriteOwner);
    // A damaged key file is reported and left as it is.
    EscribirBytes(otra.Fichero(security::FicheroClaveInstalacion), "corta\n");
    // The call must throw and not replace the file with a new key, because values sealed with the
    // old one could then no longer be opened.
    EXPECT_THROW(security::CargarClaveInstalacion(otra.Ruta(), QString()), db::ErrorBD);

    // Without a key nothing is sealed.
    security::EstablecerClaveInstalacion({});
    EXPECT_THROW(security::ProtegerSecreto("x"), db::ErrorBD);
    ASSERT_TRUE(security::EstablecerClaveInstalacion(clave));
    // A key of the wrong length is refused and the one set before stays in use, as the seals below
    // need it.
    EXPECT_FALSE(security::EstablecerClaveInstalacion("corta"));

    // Holds a character outside ASCII, a quote and the ÿ that separates value lists, so the three
    // must survive the round trip.
    const QString claro = "contraseña ÿ'";
    const QString a = security::ProtegerSecreto(claro), b = security::ProtegerSecreto(claro);
    EXPECT_NE(a, b);  // a fresh nonce every time
    EXPECT_FALSE(a.contains("contrase"));
    // Twenty characters of three bytes reach exactly the 124 that LongitudProtegida gives, so that
    // figure is a limit for the widest text and can be used to size a column.
    EXPECT_EQ(security::ProtegerSecreto(QString(20, QChar(0x20AC))).size(), security::LongitudProtegida(20));
    EXPECT_EQ(security::LongitudProtegida(20), 124);
    EXPECT_EQ(security::LeerSecreto(a), claro);
    // An empty value is not sealed and is never pending, so an empty password can still be told
    // from a stored one.
    EXPECT_EQ(security::ProtegerSecreto(""), "");
    EXPECT_EQ(security::LeerSecreto("en claro"), "en claro");
    EXPECT_TRUE(security::PendienteDeProteger("en claro"));
    EXPECT_FALSE(security::PendienteDeProteger(""));

    QString abierto;
    QString alterado = a;
    const qsizetype medio = alterado.size() / 2;  // inside the cipher text
    // One letter is exchanged for another, so the text keeps its length and form and only the
    // check of its content can reject it.
    alterado[medio] = alterado[medio] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(security::DesprotegerSecreto(alterado, abierto)) << alterado.toStdString();
    // A failed opening leaves the output empty and not half filled.
    EXPECT_EQ(abierto, "");
    EXPECT_FALSE(security::DesprotegerSecreto("$vks2$basura", abierto));

    // The phrases of older copies open only what they sealed; the program's
    // own phrase always does, and seals nothing new.
    security::EstablecerFraseAnterior("");
    EXPECT_EQ(security::LeerSecreto(kSelladoPrograma), "clave-vieja");
    // With no phrase set, the value cannot be opened and comes back as stored, which a caller must
    // not take for the clear password.
    EXPECT_EQ(security::LeerSecreto(kSelladoFrase), kSelladoFrase);
    security::EstablecerFraseAnterior("frase-de-la-instalacion");
    EXPECT_EQ(security::LeerSecreto(kSelladoFrase), "tpv-viejo");
    EXPECT_TRUE(security::PendienteDeProteger(kSelladoFrase));
    // Puts the prefix of the new form, six characters, before the body of an old value: the old
    // phrases must not be tried under the new prefix.
    EXPECT_FALSE(security::DesprotegerSecreto(a.mid(0, 6) + kSelladoPrograma.mid(6), abierto));
    // The phrase is shared by the process, so it is removed again for the tests that follow.
    security::EstablecerFraseAnterior("");

    // Another installation key cannot open it; the stored text is then kept.
    CarpetaTemporal tercera;
    // Loading a key only returns it; it takes effect when it is set, and from then on it replaces
    // the previous one.
    security::EstablecerClaveInstalacion(security::CargarClaveInstalacion(tercera.Ruta(), QString()));
    EXPECT_FALSE(security::DesprotegerSecreto(a, abierto));
    // Returning the stored text means that saving it again would not lose it, and the right key
    // still opens it later.
    EXPECT_EQ(security::LeerSecreto(a), a);
    // With the first key back in place the same sealed text opens, so the failed attempts changed
    // nothing in it.
    security::EstablecerClaveInstalacion(clave);
    EXPECT_EQ(security::LeerSecreto(a), claro);
}

}  // namespace
