/*
 * Tests the workstation settings at two levels: the functions that read and save them, and the
 * window that edits them. A settings structure is read from the files, changed and saved, and the
 * tests then check the written keys, the application object that takes the values at once, and a
 * second read. Keys are spread over CONFIG.VKT in the workstation root and the INSTALL and VKTGES
 * files of the program. The fixture maps drive C: to a temporary folder and registers global
 * services, which it undoes after each test. Window tests replace the dialogs for pictures,
 * colours, passwords and mail with functions.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include "app/Aplicacion.h"
#include "comun/CorreoPrueba.h"
#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "data/Configuracion.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/net/Correo.h"
#include "platform/db/DataSet.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "shell/Puesto.h"

using namespace vkt;

namespace {

using test::AvisosAnotados;

// An option of a list field chosen as the user chooses it.
void Elegir(TEntrada* e, int opcion) {
    // Setting the index from code does not emit activated, which Qt sends only for a user's
    // choice, so the signal is emitted by hand to run the field's handler.
    e->ComboBox->setCurrentIndex(opcion);
    emit e->ComboBox->activated(opcion);
}

// C: is a temporary folder: program root \VKT, workstation root \LOCAL.
class Puesto : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EstablecerServicioAvisos(&avisos);
        // Paths that begin with C: now resolve inside the temporary folder; the application's
        // disks and roots below are built on that.
        os::EstablecerRaizDisco("C:", dir.Ruta());
        for (const char* c : {"VKT/VKTGES/DATOS", "LOCAL"}) QDir(dir.Ruta()).mkpath(c);
        app.DiscoPrograma = "C:";
        app.RutaRaiz = "\\VKT";
        app.DiscoLocal = "C:";
        // The workstation root differs from the program root, so a key saved to the wrong one of
        // the two folders shows up: CONFIG.VKT belongs in LOCAL and INSTALL.VKT in VKT.
        app.RutaRaizLocal = "\\LOCAL";
        app.BDatos = "EMP001";
        // User 0 counts as signed in, so the user's own keys begin with VKTGES_0_.
        app.NumeroUsuario = 0;
        // The key of the installation, as the start-up loads it.
        security::EstablecerClaveInstalacion(security::CargarClaveInstalacion(dir.Fichero("VKT"), QString()));
    }
    // The message service, the drive map and the workstation services are global; they are put
    // back so that the next test does not use objects of this one.
    void TearDown() override {
        ui::EstablecerServicioAvisos(nullptr);
        os::OlvidarRaicesDisco();
        ServiciosPuesto() = {};
    }
    // The whole file as text, for checks on the exact lines or on a key being absent; Valor reads
    // a single key through the program's own reader.
    QString Config() const { return QString::fromLatin1(test::LeerBytes(dir.Fichero("LOCAL/CONFIG.VKT"))); }
    QString Install() const { return QString::fromLatin1(test::LeerBytes(dir.Fichero("VKT/INSTALL.VKT"))); }
    QString Valor(const char* fichero, const QString& clave) {
        return LeerValorConfiguracionAplicacion(fichero, clave);
    }

    AvisosAnotados avisos;
    test::CarpetaTemporal dir;
    TAplicacion app;
};

TEST_F(Puesto, SinClavesTodoEstaEnSuValorPorDefecto) {
    test::EscribirBytes(dir.Fichero("LOCAL/CONFIG.VKT"), "FONDOMONOCROMO=*\r\nIPDF=PDF\r\nOTRA=se queda\r\n");
    const DatosPuesto d = LeerDatosPuesto(app);
    // One digit per listing option, 8 for off and 9 for on; with no key stored all six are off.
    EXPECT_EQ(TextoOpcionesListados(d), "888888");
    EXPECT_EQ(d.ColorEntrada, ColorEntradaDefecto);
    EXPECT_EQ(d.ColorGridActivo, ColorGridActivoDefecto);
    EXPECT_EQ(d.ColorGridNoActivo, ColorGridNoActivoDefecto);
    EXPECT_EQ(d.ServidorCorreo, 0);
    EXPECT_EQ(d.Margen, 0);
    EXPECT_FALSE(d.Color || d.PDFReader || d.OpenOffice || d.Menu || d.CopiaCorreo);

    GrabarDatosPuesto(app, d);
    // Obsolete keys go; only the listing options are always written.
    EXPECT_EQ(Config(), "OTRA=se queda\r\nOPCIONESLISTADOS=888888\r\n");
    EXPECT_EQ(app.MargenInformes, 0);
    // No port was set, so the standard SMTP port 25 is applied.
    EXPECT_EQ(app.PuertoSMTP, 25);
}

// The save of each settings file is one rewrite: when it cannot be put in
// place the save says so and the file keeps every old line.
TEST_F(Puesto, UnaGrabacionQueNoSePuedeHacerLoDiceYNoDejaMedioFichero) {
    const QByteArray antes = "IGRAFICA=Anterior\r\nOPCIONESLISTADOS=888888\r\nOTRA=se queda\r\n";
    test::EscribirBytes(dir.Fichero("LOCAL/CONFIG.VKT"), antes);
    DatosPuesto d = LeerDatosPuesto(app);
    d.ImpGrafica = "Nueva";
    // Only the replacement of CONFIG.VKT is made to fail; the other files are not affected.
    os::SimularFalloReemplazo([](const QString& f) { return f.endsWith("/CONFIG.VKT"); });
    EXPECT_THROW(GrabarDatosPuesto(app, d), db::ErrorBD);
    // The simulated failure is global, so it is lifted before the second save.
    os::SimularFalloReemplazo(nullptr);
    // Compared byte by byte: the failed save must not have changed, added or reordered a line.
    EXPECT_EQ(test::LeerBytes(dir.Fichero("LOCAL/CONFIG.VKT")), antes);
    // The same data saves once the file can be replaced, and the unknown key OTRA survives the
    // rewrite.
    GrabarDatosPuesto(app, d);
    EXPECT_EQ(Valor("CONFIG", "IGRAFICA"), "Nueva");
    EXPECT_EQ(Valor("CONFIG", "OTRA"), "se queda");
}

TEST_F(Puesto, CadaClaveVaYVuelveDeSuFichero) {
    // Nearly every field gets a value other than its default, so that a key left out or written
    // under another name is noticed. The listing printer, the inactive grid colour and some
    // listing options stay unset to show what an untouched field leaves.
    DatosPuesto d;
    d.ImpGrafica = "Grafica";
    d.ImpMatricial = "Matricial";
    // Type 6 is the user's own server, so the server, port, user and flags below are used as
    // given.
    d.ServidorCorreo = 6;
    d.DireccionCorreo = "envios@vkt.example";
    d.PasswordCorreo = "Secreta=1";
    d.ServidorSMTP = "smtp.vkt.example";
    d.UsuarioSMTP = "envios";
    d.PuertoSMTP = 465;
    d.Autentificada = d.EncriptacionSSL = true;
    d.CopiaCorreo = true;
    d.CopiaEmail = "copias@vkt.example";
    d.CopiaAsunto = "COPIA";
    d.Empresa = "EMPRESA";
    d.Direccion = "CALLE MAYOR 1";
    d.Postal = "08001";
    d.Poblacion = "BARCELONA";
    d.Provincia = "BARCELONA";
    d.NIF = "B12345678";
    d.Contrasena = "ABC123";
    d.OpenOffice = d.Uploader = d.Menu = d.NoActualizar = d.FijarFavoritos = true;
    d.Color = true;
    d.ColorEntrada = 0xFFFFFF;     // a named colour
    d.ColorGridActivo = 0x112233;  // hexadecimal
    d.Fecha = d.Logotipo = d.EfectoPijama = true;
    d.Margen = 1.25;
    d.PDFReader = true;
    GrabarDatosPuesto(app, d);

    // Expected text of each key. An empty value stands for a field left at its default, such as
    // ILISTADOS or COLORGRIDNOACTIVO. The margin is stored in hundredths of a centimetre, 1.25
    // giving 125, and 989889 has a 9 for each of the three listing options switched on: date, logo
    // and striped rows.
    struct {
        const char* fichero;
        QString clave, valor;
    } claves[] = {
        {"CONFIG", "IGRAFICA", "Grafica"},           {"CONFIG", "IMATRICIAL", "Matricial"},
        {"CONFIG", "ILISTADOS", ""},                 {"CONFIG", "SERVIDORCORREO", "6"},
        {"CONFIG", "SERVIDORSMTP", "smtp.vkt.example"}, {"CONFIG", "PUERTOSMTP", "465"},
        {"CONFIG", "USUARIOSMTP", "envios"},         {"CONFIG", "ORIGENSMTP", "envios@vkt.example"},
        {"CONFIG", "AUTENTIFICACIONSMTP", "*"},      {"CONFIG", "ENCRIPTACIONSSL", "*"},
        {"CONFIG", "FORMATOCOLOR", "*"},             {"CONFIG", "COLORENTRADA", "clWhite"},
        {"CONFIG", "COLORGRIDACTIVO", "$00112233"},  {"CONFIG", "COLORGRIDNOACTIVO", ""},
        {"CONFIG", "OPENOFFICE", "*"},               {"CONFIG", "UPLOADER", "*"},
        {"CONFIG", "NOACTUALIZARVKTGES", "*"},       {"CONFIG", "FAVORITOSVKTGES", "*"},
        {"CONFIG", "PDFREADER", "*"},                {"CONFIG", "OPCIONESLISTADOS", "989889"},
        {"CONFIG", "MARGEN", "125"},                 {"INSTALL", "VKTGES_0_COPIACORREO", "*"},
        {"INSTALL", "VKTGES_0_COPIAEMAIL", "copias@vkt.example"}, {"INSTALL", "VKTGES_0_COPIAASUNTO", "COPIA"},
        {"VKTGES", "NORIBBON", "*"},
    };
    for (const auto& c : claves) {
        SCOPED_TRACE(c.clave.toStdString());
        EXPECT_EQ(Valor(c.fichero, c.clave), c.valor);
    }
    // The password is kept protected, never plain or merely scrambled.
    const QString guardada = Valor("CONFIG", "PASSWORDSMTP");
    EXPECT_TRUE(guardada.startsWith("$vks2$"));
    EXPECT_FALSE(Config().contains("Secreta"));
    // The stored text differs from what was typed, so it is read back through the function that
    // undoes the protection.
    EXPECT_EQ(LeerClavePuesto(guardada), "Secreta=1");
    const QString bd = Valor("VKTGES", "BDEMP001");
    // The company line has ten fields split by character 0xFF. The postcode is stored as a number,
    // so 08001 becomes 8001 and gets its zero back on reading. The last three fields do not come
    // from this window and start as 0, 0 and empty.
    EXPECT_EQ(bd.split(QChar(0xFF)), (QStringList{"EMPRESA", "CALLE MAYOR 1", "8001", "BARCELONA", "BARCELONA",
                                                  "B12345678", CodificarValor("ABC123"), "0", "0", ""}));

    // Applied at once.
    EXPECT_EQ(app.MargenInformes, 12);  // 12.5 mm truncated
    EXPECT_EQ(app.ServidorSMTP, "smtp.vkt.example");
    EXPECT_EQ(app.PuertoSMTP, 465);
    EXPECT_EQ(app.PasswordSMTP, "Secreta=1");
    EXPECT_TRUE(app.CopiaCorreo);
    EXPECT_EQ(app.ColorEntrada, 0xFFFFFF);
    // The application keeps postcode and town as one text, with the leading zero.
    EXPECT_EQ(app.Poblacion, "08001 BARCELONA");
    EXPECT_TRUE(app.FechaListado && app.LogotipoListado && app.EfectoPijama);
    EXPECT_FALSE(app.HoraListado);

    // Read back: the same values.
    const DatosPuesto l = LeerDatosPuesto(app);
    EXPECT_EQ(l.ImpGrafica, "Grafica");
    EXPECT_EQ(l.PasswordCorreo, "Secreta=1");
    EXPECT_EQ(l.PuertoSMTP, 465);
    EXPECT_EQ(l.ColorEntrada, 0xFFFFFF);
    EXPECT_EQ(l.ColorGridActivo, 0x112233);
    // No key was written for this colour, so the reader supplies the default.
    EXPECT_EQ(l.ColorGridNoActivo, ColorGridNoActivoDefecto);
    EXPECT_DOUBLE_EQ(l.Margen, 1.25);
    // The same six digits come back, so each option returns to its own position.
    EXPECT_EQ(TextoOpcionesListados(l), "989889");
    EXPECT_TRUE(l.CopiaCorreo && l.Menu && l.NoActualizar && l.FijarFavoritos && l.PDFReader && l.Color);
    EXPECT_EQ(l.Postal, "08001");
    EXPECT_EQ(l.Contrasena, "ABC123");

    // Values set back to their defaults leave no key; the BD line keeps its
    // positions from 8 on.
    GrabarValoresConfiguracionAplicacion("VKTGES", {"BDEMP001"},
                                         {bd.section(QChar(0xFF), 0, 6) + QChar(0xFF) + "1" + QChar(0xFF) + "0;3" +
                                          QChar(0xFF) + "*"},
                                         false);
    // Starts from the values read back, after the company line was rewritten with 1, 0;3 and * in
    // its last three fields, as another part of the program might leave it.
    DatosPuesto v = l;
    v.ColorEntrada = ColorEntradaDefecto;
    v.ColorGridActivo = ColorGridActivoDefecto;
    v.Margen = 0;
    v.PasswordCorreo.clear();
    // Switching the copy off takes away its address and subject keys as well as the flag, which is
    // why INSTALL may hold no COPIA at all.
    v.Menu = v.CopiaCorreo = false;
    v.Empresa = "OTRA";
    GrabarDatosPuesto(app, v);
    for (const char* c : {"COLORENTRADA", "COLORGRIDACTIVO", "MARGEN", "PASSWORDSMTP"}) EXPECT_FALSE(Config().contains(c)) << c;
    EXPECT_FALSE(Install().contains("COPIA"));
    EXPECT_EQ(Valor("VKTGES", "NORIBBON"), "");
    // mid(7) takes the eighth field onwards. The save changed the company name in the first field
    // but must carry these three over as they were.
    EXPECT_EQ(Valor("VKTGES", "BDEMP001").split(QChar(0xFF)).mid(7), (QStringList{"1", "0;3", "*"}));
    EXPECT_EQ(Valor("VKTGES", "BDEMP001").section(QChar(0xFF), 0, 0), "OTRA");
}

TEST_F(Puesto, ProveedoresDeCorreo) {
    struct {
        int tipo;
        const char* servidor;
        int puerto;
        bool autenticada, seguro;
        const char* usuario;
    } casos[] = {
        {1, "smtp-mail.outlook.com", 587, true, true, "yo@hotmail.example"},
        {2, "smtp.gmail.com", 587, true, true, "yo@hotmail.example"},
        {3, "smtp.correo.yahoo.es", 587, true, true, "yo"},
        {4, "smtp.mail.yahoo.com", 587, true, true, "yo@hotmail.example"},
        {5, "smtp.terra.es", 587, true, false, "yo@hotmail.example"},
        {6, "propio.example", 25, false, false, "propio"},
        {0, "propio.example", 25, false, false, "propio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The port is passed as 0 and both flags as false: the known providers must replace them,
        // while types 6 and 0 turn port 0 into 25 and leave the flags off.
        AplicarServidorCorreo(app, c.tipo, "propio.example", 0, "propio", "yo@hotmail.example", false, false);
        EXPECT_EQ(app.ServidorSMTP, c.servidor);
        EXPECT_EQ(app.PuertoSMTP, c.puerto);
        EXPECT_EQ(app.AutentificadaSMTP, c.autenticada);
        EXPECT_EQ(app.SeguroSSLSMTP, c.seguro);
        EXPECT_EQ(app.UsuarioSMTP, c.usuario);
    }
}

TEST_F(Puesto, PrefijoCopiaYClavesAntiguas) {
    // No user signed in: the prefix is the application code alone.
    app.NumeroUsuario = -1;
    EXPECT_EQ(PrefijoUsuario(app), "VKTGES_");
    app.NumeroUsuario = 7;
    EXPECT_EQ(PrefijoUsuario(app), "VKTGES_7_");
    // A copy without address writes its keys but leaves copying off.
    DatosPuesto d;
    // The wish to copy is stored for user 7, but the running application does not copy while there
    // is no address to send to.
    d.CopiaCorreo = true;
    GrabarDatosPuesto(app, d);
    EXPECT_EQ(Valor("INSTALL", "VKTGES_7_COPIACORREO"), "*");
    EXPECT_FALSE(app.CopiaCorreo);
    // A password scrambled by an older copy is read, and protected on saving.
    test::EscribirBytes(dir.Fichero("LOCAL/CONFIG.VKT"), "PASSWORDSMTP=" + CodificarValor("CLAVE99").toLatin1() + "\r\n");
    // The older form is still accepted on reading; the next save writes it in the protected form,
    // and both must give back the same password.
    const DatosPuesto l = LeerDatosPuesto(app);
    EXPECT_EQ(l.PasswordCorreo, "CLAVE99");
    GrabarDatosPuesto(app, l);
    EXPECT_TRUE(Valor("CONFIG", "PASSWORDSMTP").startsWith("$vks2$"));
    EXPECT_EQ(LeerDatosPuesto(app).PasswordCorreo, "CLAVE99");
}

TEST_F(Puesto, TextosDeColor) {
    // Colours hold blue, green and red from the high byte to the low one, so 0x0000FF is red. A
    // colour with a name is written by name, another as $ and eight hexadecimal digits: 15069695
    // is 0xE5F1FF and gives $00E5F1FF.
    struct {
        int color;
        const char* texto;
    } casos[] = {{0xFFFFFF, "clWhite"}, {0, "clBlack"}, {0x0000FF, "clRed"}, {15069695, "$00E5F1FF"},
                 {11657725, "$00B1E1FD"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ColorATexto(c.color), c.texto);
        // Starts at -1, which is no colour of the table, so a conversion that returns true without
        // setting the value fails even for black, which is 0.
        int v = -1;
        ASSERT_TRUE(TextoAColor(c.texto, v));
        EXPECT_EQ(v, c.color);
    }
    int v = 0;
    // Plain decimal numbers are read too, although they are never written in this table.
    EXPECT_TRUE(TextoAColor("15069695", v));
    EXPECT_EQ(v, 15069695);
    // Refused: an empty text, an unknown name, digits that are not hexadecimal, and a number
    // followed by a letter.
    for (const char* malo : {"", "clNoExiste", "$ZZ", "12a"}) EXPECT_FALSE(TextoAColor(malo, v)) << malo;
}

TEST_F(Puesto, VentanaMargenProveedorYLogo) {
    // A real picture in JPG against a logo already stored as BMP: the save has to cope with a
    // change of extension.
    QImage(10, 10, QImage::Format_RGB32).save(dir.Fichero("nuevo.jpg"), "JPG");
    test::EscribirBytes(dir.Fichero("LOCAL/LOGO.BMP"), "old");
    test::EscribirBytes(dir.Fichero("LOCAL/CONFIG.VKT"), "IGRAFICA=Impresora que ya no existe\r\n");
    TVentanaPuesto v(app);
    v.show();
    EXPECT_EQ(v.ImpGrafica->Ve(), 0);  // not installed: shown empty
    EXPECT_EQ(v.ServidorCorreo->Ve(), 0);
    EXPECT_TRUE(v.ServidorSMTP->isHidden());
    // The server rows appear only for type 6, the own server; type 0 kept them hidden.
    Elegir(v.ServidorCorreo, 6);
    EXPECT_FALSE(v.ServidorSMTP->isHidden());
    EXPECT_FALSE(v.EncriptacionSSL->isHidden());

    // 1.6 cm is above the limit of 1.5, so the field goes back to 0 and one message is shown. The
    // bar at the end of the expected text is followed by the message's empty second line.
    v.Margen->SetV(1.6);
    v.MargenSalidaconCambio();
    EXPECT_EQ(v.Margen->V(), 0);
    EXPECT_EQ(avisos.Lineas,
              QStringList{"El valor máximo a asignar para el margen de los informes es de 1,5 cm.|"});

    // Replaces the file dialog, which would otherwise wait for a user.
    v.ElegirImagen = [&] { return dir.Fichero("nuevo.jpg"); };
    QTest::mouseClick(v.ImagenLogo, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(dir.Fichero("LOCAL/LOGO.BMP")));  // copied only on saving
    v.Logotipo->SetText("*");
    // 0x00FF00 is pure green, saved by its name clLime.
    v.ElegirColor = [](int) { return 0x00FF00; };
    QTest::mouseClick(v.BotonColorGridNoActivo, Qt::LeftButton);
    QTest::mouseClick(v.BotonGrabar, Qt::LeftButton);
    // The new logo is LOGO.JPG, so the old LOGO.BMP has to go, or two logos would remain in the
    // folder.
    EXPECT_FALSE(QFile::exists(dir.Fichero("LOCAL/LOGO.BMP")));
    EXPECT_EQ(test::LeerBytes(dir.Fichero("LOCAL/LOGO.JPG")), test::LeerBytes(dir.Fichero("nuevo.jpg")));
    // Listings take the new file at once, with no restart.
    EXPECT_EQ(app.GraficoListado, dir.Fichero("LOCAL/LOGO.JPG"));
    EXPECT_EQ(Valor("CONFIG", "COLORGRIDNOACTIVO"), "clLime");
    EXPECT_FALSE(Config().contains("IGRAFICA"));  // and dropped by the save
    EXPECT_TRUE(v.isVisible());  // the window stays open after saving

    // Deleting the logo acts on the disk straight away, without a save.
    v.Borrargrfico1Click();
    EXPECT_FALSE(QFile::exists(dir.Fichero("LOCAL/LOGO.JPG")));
}

// Built from its table, the window fits a 1366 x 768 screen; in every group
// the shown rows stand inside their panel and none covers another, with the
// own-server rows hidden or shown.
TEST_F(Puesto, VentanaCabeEnPantallaYSusFilasNoSeTapan) {
    TVentanaPuesto v(app);
    v.show();
    // Provider 0 hides the own-server rows and 6 shows them, so both layouts are measured.
    for (int proveedor : {0, 6}) {
        SCOPED_TRACE(proveedor);
        Elegir(v.ServidorCorreo, proveedor);
        // Lets Qt carry out the pending layout work; the positions read before that could still be
        // those of the previous provider.
        QApplication::processEvents();
        EXPECT_LE(v.frameGeometry().width(), 1366);
        EXPECT_LE(v.frameGeometry().height(), 738);  // above the task bar
        for (QGroupBox* g : v.findChildren<QGroupBox*>()) {
            if (!g->isVisibleTo(&v)) continue;
            // The rows of a group stand on a panel that is its direct child; without one there is
            // nothing to measure, so the test stops here.
            QWidget* panel = g->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_TRUE(panel) << g->title().toStdString();
            std::vector<QWidget*> filas;
            for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w->isVisibleTo(panel)) filas.push_back(w);
            for (size_t i = 0; i < filas.size(); ++i) {
                const QRect a = filas[i]->geometry();
                // The row's geometry is relative to the panel, so it is compared with the panel's
                // own rectangle, which starts at 0,0.
                EXPECT_TRUE(panel->rect().contains(a)) << filas[i]->objectName().toStdString();
                // Starting at i + 1 compares each pair once: with three rows, 0-1, 0-2 and 1-2.
                for (size_t j = i + 1; j < filas.size(); ++j)
                    EXPECT_FALSE(a.intersects(filas[j]->geometry()))
                        << filas[i]->objectName().toStdString() << " / " << filas[j]->objectName().toStdString();
            }
        }
    }
    EXPECT_FALSE(v.ServidorSMTP->isHidden());
}

TEST_F(Puesto, CambiarLaContrasenaPideLaActual) {
    // Separator of the company line; the password is its seventh field, index 6, which is why four
    // separators follow the postcode when the line is prepared below.
    const QString sep(QChar(0xFF));
    GrabarValoresConfiguracionAplicacion(
        "VKTGES", {"BDEMP001"}, {"EMPRESA" + sep + sep + "8001" + sep + sep + sep + sep + CodificarValor("VIEJA1")},
        false);
    QString respuesta;
    int tipoPedido = -1;
    // Stands in for the password form: notes which type was asked for and returns what the user is
    // supposed to have typed.
    app.Servicios.FormularioContrasena = [&](int tipo) -> std::optional<QString> {
        tipoPedido = tipo;
        return respuesta;
    };
    struct {
        const char* caso;
        QString tecleada;
        // The wrong answer comes first and must leave VIEJA1 stored, since the second case needs
        // it as the current password.
        QString queda;
    } casos[] = {{"wrong current password", "MALA", "VIEJA1"}, {"right current password", "VIEJA1", "NUEVA2"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TVentanaPuesto v(app);
        v.show();
        EXPECT_EQ(v.Postal->Text(), "08001");
        respuesta = c.tecleada;
        v.Contrasena->SetText("NUEVA2");
        v.ContrasenaSalidaconCambio();
        EXPECT_EQ(tipoPedido, 2);
        // With a wrong answer the field goes back to the stored password; with the right one it
        // keeps the new text.
        EXPECT_EQ(v.Contrasena->Text(), c.queda);
        // Saves, so that the stored line is checked as well as the field.
        v.Barra1Funcion(1);
        EXPECT_EQ(DecodificarValor(Valor("VKTGES", "BDEMP001").section(sep, 6, 6)), c.queda);
    }
}

TEST_F(Puesto, CorreoDePruebaLlegaAlServidor) {
    // Needs a mail server, which the test script starts and describes through environment
    // variables.
    if (qEnvironmentVariable("VKT_SMTP_BUZON").isEmpty()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    // The server's certificate is checked against this authority file; the setting is global and
    // is taken back after the click.
    net::EstablecerFicheroCACorreo(qEnvironmentVariable("VKT_SMTP_CA"));
    // The listing engine's dialog and sender, as the start-up registers them:
    // here the user types the recipient and the mail goes through the
    // workstation's account.
    QString asuntoPropuesto;
    ServiciosPuesto().FormularioEMail = [&](QString& mail, QString& asunto, QString&) {
        asuntoPropuesto = asunto;
        mail = "destino@vkt.example";
        return true;
    };
    ServiciosPuesto().EnviarEMail = [&](const QString& d, const QString& a, const QString& m, const QString&) {
        // The account is read from the application object and not from the window, so the mail can
        // only go out if the save has already applied the typed values.
        net::CuentaCorreo c;
        c.Servidor = app.ServidorSMTP;
        c.Puerto = app.PuertoSMTP;
        c.Autenticada = app.AutentificadaSMTP;
        c.Seguro = app.SeguroSSLSMTP;
        c.Usuario = app.UsuarioSMTP;
        c.Clave = app.PasswordSMTP;
        // The service reports true for a failure, hence the negation of Enviado.
        return !net::EnviarCorreo(c, {app.OrigenSMTP, {d}, a, m, {}}).Enviado;
    };
    TVentanaPuesto v(app);
    v.show();
    Elegir(v.ServidorCorreo, 6);
    v.ServidorSMTP->SetText(qEnvironmentVariable("VKT_SMTP_SERVIDOR"));
    v.PuertoSMTP->SetVe(qEnvironmentVariableIntValue("VKT_SMTP_PUERTO"));
    v.UsuarioSMTP->SetText(qEnvironmentVariable("VKT_SMTP_USUARIO"));
    v.PasswordCorreo->SetText(qEnvironmentVariable("VKT_SMTP_CLAVE"));
    v.Autentificada->SetText("*");
    v.EncriptacionSSL->SetText("*");
    // A sender of this test alone: other tests may send at the same time.
    const test::BuzonPrueba buzon("p");  // its sender fits the 50 characters
    v.DireccionCorreo->SetText(buzon.Origen);
    // Only messages from this test's own sender count, so mail sent by other tests does not change
    // the number.
    auto mensajes = [&] { return buzon.Nuevos(0, 1); };
    // One click does it all in order: it saves the settings, asks for recipient and subject, and
    // sends the message.
    QTest::mouseClick(v.BotonNominas, Qt::LeftButton);
    net::EstablecerFicheroCACorreo(QString());
    EXPECT_EQ(asuntoPropuesto, "Mensaje de prueba");
    EXPECT_EQ(Valor("CONFIG", "SERVIDORSMTP"), qEnvironmentVariable("VKT_SMTP_SERVIDOR"));  // saved first
    const auto m = mensajes();
    // Stops here when the message did not arrive, because the next line takes the first element.
    ASSERT_EQ(m.size(), 1);
    const QByteArray mensaje = m[0];
    EXPECT_TRUE(mensaje.contains("X-Envelope-To: destino@vkt.example"));
    EXPECT_TRUE(mensaje.contains("Subject: Mensaje de prueba"));
}

}  // namespace
