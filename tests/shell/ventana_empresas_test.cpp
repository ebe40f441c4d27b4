// The companies window over linked applications of the family (payroll and
// estimations databases of the same kind as the company, on desktop tables
// and on Firebird): panels by installed application, the company list of a
// linked database, "+" and the tax-id check of a typed code, the changes
// tracked and the company carried into the linked application on saving;
// the postal code filling town and province from the shared lists (a town
// typed kept there), the epigraph list following the activity type and a
// CNAE code naming the activity.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "comun/EmpresaPrueba.h"
#include "controls/EntradaConsulta.h"
#include "controls/Iban.h"
#include "data/Poblaciones.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/VentanaConsulta.h"
#include "platform/ui/Avisos.h"
#include "shell/VentanaEmpresas.h"

using namespace vkt;

namespace {

class Avisos : public ui::ServicioAvisos {
public:
    Avisos() { ui::EstablecerServicioAvisos(this); }
    ~Avisos() override { ui::EstablecerServicioAvisos(nullptr); }
    void Aviso(const QString& l1, const QString& l2) override { mensajes << l1 + (l2.isEmpty() ? "" : " / " + l2); }
    bool Confirmar(const QString& l1, const QString& l2, bool) override {
        mensajes << l1;
        preguntas << l1 + " / " + l2;
        return respuesta;
    }
    void CerrarMensaje() override {}
    QStringList mensajes, preguntas;
    bool respuesta = true;
};

using T = db::TipoDato;
using test::Columna;

class VentanaEmpresas : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        nom = empresa.CrearOtraAplicacion(1, "NOM");
        empresa.CrearTablaOtra(1, 9, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 60),
                                      Columna("CIF", T::Texto, 14)});
        nom->Ejecutar("INSERT INTO NOM009 (COD, NOM, CIF) VALUES (4, 'OTRA, S.A.', 'A11111111')");
        nom->Ejecutar("INSERT INTO NOM009 (COD, NOM, CIF) VALUES (9, 'ESTA, S.L.', 'B12345678')");
        est = empresa.CrearOtraAplicacion(41, "EST");
        empresa.CrearTablaOtra(41, 6, {Columna("COD", T::Entero, 0, 1), Columna("NOMCOM", T::Texto, 60),
                                       Columna("NIF", T::Texto, 14)});
        v = std::make_unique<TVentanaEmpresa>(*empresa.App);
        v->show();
        // Payroll with one database, estimations with two, tax forms installed.
        v->PrepararAplicaciones({"VKTIMP", "VKTEST", "VKTNOM"}, {{"VKTNOM", {"NOM"}}, {"VKTEST", {"EST", "EST2"}}});
        v->Campos["NIFEmpresa"]->SetText("B12345678");
    }
    // The shared reference lists: provinces (919), activities (918) and the
    // postal codes of the common users database (45005).
    void PrepararListas() {
        TAplicacion& a = *empresa.App;
        a.HayVKTComun = true;
        a.Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
            if (n == 919) {
                auto t = CrearTablaMemoria(QString(), "I_TIP*,I_COD*,S50_NOM,I_PRO");
                t->Open();
                t->AnadirFila({1, 28, "MADRID", 28});
                return t;
            }
            if (n == 918) {
                auto t = CrearTablaMemoria(QString(), "I_TIPACT*,S6_EPI*,S60_NOM,I_CNAE,S1_MOD");
                t->Open();
                t->AnadirFila({1, "659.1", "COMERCIO MENOR DE ARTICULOS", 0, ""});
                t->AnadirFila({4, "4711", "COMERCIO AL POR MENOR EN ESTABLECIMIENTOS", 0, ""});
                t->AnadirFila({5, "4711", "OTRO NOMBRE DE 1993", 0, ""});
                return t;
            }
            return nullptr;
        };
        empresa.CrearOtraAplicacion(45, "COM");
        empresa.CrearTablaOtra(45, 5, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40),
                                       Columna("MUN", T::Entero)});
        GrabarMunicipio(28001, 79, "MADRID");
    }
    // The street types (920), as the program ships them; the other shared
    // lists as the application reads them.
    void TiposDeVia() {
        empresa.App->Servicios.CrearFichero900 = [this](int n) {
            if (n != 920) return empresa.App->CrearFichero900(n);
            auto t = CrearTablaMemoria(QString(), "I_TIP*,S2_COD*,S30_NOM");
            t->Open();
            t->AnadirFila({1, "CL", "CALLE"});
            return t;
        };
    }
    AplicacionEmpresa& Nom() { return v->Aplicaciones[TVentanaEmpresa::Nominas]; }
    AplicacionEmpresa& Est() { return v->Aplicaciones[TVentanaEmpresa::Estimaciones]; }
    test::EmpresaPrueba empresa;
    std::shared_ptr<db::TConexion> nom, est;
    std::unique_ptr<TVentanaEmpresa> v;
    Avisos avisos;
};

TEST_P(VentanaEmpresas, LosPanelesSiguenALasAplicacionesInstaladas) {
    using E = TVentanaEmpresa;
    const std::tuple<int, bool, QPoint> paneles[] = {{E::Nominas, true, {9, 301}},     {E::Estimaciones, true, {282, 301}},
                                                     {E::Impresos, true, {555, 301}},  {E::Contabilidad, false, {}},
                                                     {E::Despachos, false, {}}};
    for (auto [i, visible, pos] : paneles) {
        const AplicacionEmpresa& ap = v->Aplicaciones[size_t(i)];
        EXPECT_EQ(ap.Panel->isVisibleTo(v->Cuaderno->widget(1)), visible) << ap.Codigo.toStdString();
        if (visible) EXPECT_EQ(ap.Panel->pos(), pos) << ap.Codigo.toStdString();
    }
    // One database: filled and hidden, its companies listed; "+" waits
    // for a record to be read.
    EXPECT_FALSE(Nom().BD->isVisibleTo(v->Cuaderno->widget(1)));
    EXPECT_EQ(Nom().BD->Text(), "NOM");
    EXPECT_EQ(Nom().Lista.value(9).first, "ESTA, S.L.");
    EXPECT_FALSE(Nom().Mas->isVisibleTo(v->Cuaderno->widget(1)));
    EXPECT_EQ(Nom().Descripcion->width(), 172);
    v->Barra1DespuesdeLeer();  // a company without payroll code
    EXPECT_TRUE(Nom().Mas->isVisibleTo(v->Cuaderno->widget(1)));
    EXPECT_EQ(Nom().Descripcion->width(), 147);
    // Several databases: the field is offered, the code stands after it.
    EXPECT_TRUE(Est().BD->isVisibleTo(v->Cuaderno->widget(1)));
    EXPECT_EQ(Est().CodigoEmpresa->x(), 97);
}

// The tax ids are checked as every tax id of the program: a wrong one, as
// typed, brings the question whether to keep it, and the answer keeps it or
// empties the field. The bank account is an IBAN field: a Spanish IBAN is
// shown in blocks of four, a wrong one questioned, one of the wrong length
// refused.
TEST_P(VentanaEmpresas, LosNIFYLaCuentaSeCompruebanAlSalir) {
    // The window as it opens: its companies file there, its bar ready.
    TiposDeVia();
    empresa.CrearOtraAplicacion(45, "COM");
    empresa.CrearTablaOtra(45, 9, {Columna("NIF", T::Texto, 10, 1), Columna("NOM", T::Texto, 60),
                                   Columna("NOMCOM", T::Texto, 40), Columna("REPNIF", T::Texto, 14),
                                   Columna("CCC", T::Texto, 24)});
    v = std::make_unique<TVentanaEmpresa>(*empresa.App);
    v->show();
    v->PrepararAplicaciones({}, {});
    v->Barra1->Inicializar(false, false);
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    // Typed where the cursor is and left with Return, as a user does.
    const auto escribir = [&](QWidget* caja, const QString& texto) {
        caja->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents();
    };
    for (const char* nif : {"NIFEmpresa", "NIFRepresentante"})
        for (bool mantener : {true, false}) {
            SCOPED_TRACE(std::string(nif) + (mantener ? " kept" : " emptied"));
            if (QString(nif) == "NIFEmpresa") v->Cuaderno->setCurrentIndex(0);
            else v->Cuaderno->setCurrentIndex(1);
            avisos.respuesta = mantener;
            avisos.preguntas.clear();
            escribir(v->Campos[nif]->Edicion, "12.3 45-X");
            ASSERT_EQ(avisos.preguntas.size(), 1) << avisos.mensajes.join("|").toStdString();
            EXPECT_TRUE(avisos.preguntas[0].endsWith(" / Confirme si desea mantener el N.I.F. que ha indicado"));
            EXPECT_EQ(v->Campos[nif]->Text().isEmpty(), !mantener) << v->Campos[nif]->Text().toStdString();
            v->Campos[nif]->SetText(QString());
        }
    v->Cuaderno->setCurrentIndex(1);
    avisos.respuesta = false;
    struct Caso {
        const char *escrito, *guardado, *mostrado, *mensaje;
    };
    for (const Caso& c : {Caso{"ES9121000418450200051332", "ES9121000418450200051332", "ES91 2100 0418 4502 0005 1332", ""},
                          Caso{"ES0021000418450200051332", "", "", "El código IBAN es incorrecto"},
                          Caso{"ES912100", "", "", "Formato de IBAN incorrecto (24 caracteres)"}}) {
        SCOPED_TRACE(c.escrito);
        avisos.mensajes.clear();
        escribir(v->CCC->Edicion, c.escrito);
        EXPECT_EQ(v->CCC->Text(), c.guardado);
        EXPECT_EQ(v->CCC->Edicion->text(), c.mostrado);
        EXPECT_EQ(avisos.mensajes, *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
    }
    EXPECT_TRUE(v->EstaModificado("CCC"));
}

// Every caption is as wide as its text in the font it is drawn with, every
// control inside its page or panel and clear of the others; the lists the
// lookups open give each column its title and a width; Enter goes down
// each block of the page before the next one.
TEST_P(VentanaEmpresas, TodoCabeLasListasTienenTitulosYEnterBajaPorCadaBloque) {
    v->PrepararAplicaciones({"VKTNOM", "VKTCON", "VKTEST", "VKTREC", "VKTIMP"},
                            {{"VKTNOM", {"NOM"}}, {"VKTEST", {"EST", "EST2"}}, {"VKTCON", {"A", "B"}}});
    for (int pagina = 0; pagina < v->Cuaderno->count(); ++pagina) {
        v->Cuaderno->setCurrentIndex(pagina);
        QApplication::processEvents();
        std::vector<QWidget*> vistos;
        for (QWidget* w : v->findChildren<QWidget*>()) {
            auto* e = dynamic_cast<TEntrada*>(w);
            if (!e || !e->isVisibleTo(v.get()) || !e->isVisible()) continue;
            const std::string n = e->objectName().toStdString();
            const QLabel* t = e->Etiqueta;
            if (t && !t->text().trimmed().isEmpty()) {
                const int ancho = t->fontMetrics().horizontalAdvance(t->text());
                const int sitio = e->TituloPos() == Izquierda ? e->TituloEsp() : e->width();
                EXPECT_LE(ancho, sitio) << n << " cuts its caption";
            }
            EXPECT_TRUE(e->parentWidget()->rect().contains(e->geometry())) << n << " out of its page";
            EXPECT_TRUE(QRect(QPoint(), QSize(842, 592)).contains(QRect(e->mapTo(v.get(), QPoint()), e->size())))
                << n << " out of the window";
            vistos.push_back(e);
        }
        vistos.push_back(v->CCC);
        for (size_t i = 0; i < vistos.size(); ++i)
            for (size_t j = i + 1; j < vistos.size(); ++j) {
                QWidget *a = vistos[i], *b = vistos[j];
                if (a->parentWidget() != b->parentWidget() || !a->isVisible() || !b->isVisible()) continue;
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " over " << b->objectName().toStdString();
            }
    }
    for (const AplicacionEmpresa& ap : v->Aplicaciones)
        for (QWidget* w : ap.Panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(ap.Panel))
                EXPECT_TRUE(ap.Panel->rect().contains(w->geometry()))
                    << ap.Codigo.toStdString() << " " << w->objectName().toStdString();
    EXPECT_EQ(v->size(), QSize(842, 592));
    EXPECT_TRUE(QRect(QPoint(), QSize(842, 592)).contains(QRect(v->CCC->mapTo(v.get(), QPoint()), v->CCC->size())));
    // The closed option lists show their longest item whole.
    for (const char* n : {"TipoEmpresa", "TipoActividad"}) {
        QComboBox* c = v->Campos[n]->ComboBox;
        for (int i = 0; i < c->count(); ++i)
            EXPECT_LE(c->fontMetrics().horizontalAdvance(c->itemText(i)) + 24, c->width()) << c->itemText(i).toStdString();
    }
    // The lists of the lookups: titled columns with a width, read from the
    // lookup itself (the in-memory files have no catalogue).
    const std::pair<const char*, QStringList> listas[] = {
        {"TipoVIA", {"Clave", QString::fromUtf8("Tipo de vía")}},
        {"EpigrafeActividad", {QString::fromUtf8("Epígrafe"), QString::fromUtf8("Descripción")}},
        {"CNAEActividad", {"C.N.A.E.", QString::fromUtf8("Descripción")}},
        {"CNAE93", {"C.N.A.E.", QString::fromUtf8("Descripción")}},
        {"CodigoAdministracion", {QString::fromUtf8("Código"), QString::fromUtf8("Administración")}}};
    for (const auto& [campo, titulos] : listas) {
        const DefinicionColumnasConsulta d = DefinirColumnasConsulta(v->Campos.Consulta(campo)->CamposGrid, {}, nullptr);
        QStringList vistos;
        for (const ColumnaConsulta& c : d.Columnas) {
            vistos << c.Titulo;
            EXPECT_GE(c.Ancho, 50) << campo << " " << c.Campo.toStdString();
        }
        EXPECT_EQ(vistos, titulos) << campo;
    }
    // Enter and Tab: through the groups in the order of their fields, the
    // left column's before the right one's.
    const QStringList orden = {"TipoVIA", "DomicilioVia", "NumeroVia", "EscaleraVia", "PisoVia", "PuertaVia",
                               "Direccion", "Postal", "Poblacion", "Provincia", "Telefono", "Fax", "EMail",
                               "PaginaWeb", "CodigoAdministracion", "Letras", "Entrada4", "TipoEmpresa", "CCC",
                               "NombrePersonaContacto", "TelefonoPersonaContacto", "MailPersonaContacto",
                               "NIFRepresentante", "NombreRepresentante", "TipoActividad", "EpigrafeActividad",
                               "CNAEActividad", "NombreActividad", "CNAE93"};
    QStringList cadena;
    QWidget* w = v->Campos["TipoVIA"]->Edicion;
    for (int paso = 0; paso < 400 && cadena.size() < orden.size(); ++paso, w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        for (QWidget* p = w; p; p = p->parentWidget())
            if (orden.contains(p->objectName())) {
                if (!cadena.contains(p->objectName())) cadena << p->objectName();
                break;
            }
    }
    EXPECT_EQ(cadena, orden);
    // The main panel: tax id and names, then the dates.
    cadena.clear();
    w = v->Campos["NIFEmpresa"]->Edicion;
    const QStringList principal = {"NIFEmpresa", "Nombre", "NombreComercial", "FechaAlta", "FechaBaja"};
    for (int paso = 0; paso < 200 && cadena.size() < principal.size(); ++paso, w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        for (QWidget* p = w; p; p = p->parentWidget())
            if (principal.contains(p->objectName())) {
                if (!cadena.contains(p->objectName())) cadena << p->objectName();
                break;
            }
    }
    EXPECT_EQ(cadena, principal);
}

// The data page shows its groups with their titles, each holding its own
// fields (the representative's tax id and name apart from the company's,
// the contact person's apart from the company type), one group clear of
// another, and all of them above the places of the application panels.
TEST_P(VentanaEmpresas, LosDatosGeneralesSeAgrupanConSusTitulos) {
    v->PrepararAplicaciones({"VKTNOM", "VKTCON", "VKTEST", "VKTREC", "VKTIMP"}, {{"VKTNOM", {"NOM"}}});
    v->Cuaderno->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* pagina = v->Cuaderno->widget(1);
    const std::pair<const char*, QStringList> grupos[] = {
        {"Dirección",
         {"TipoVIA", "DomicilioVia", "NumeroVia", "EscaleraVia", "PisoVia", "PuertaVia", "Direccion", "Postal",
          "Poblacion", "Provincia", "Telefono", "Fax", "EMail", "PaginaWeb"}},
        {"Otros datos", {"CodigoAdministracion", "Letras", "Entrada4", "TipoEmpresa", "CCC"}},
        {"Persona de contacto", {"NombrePersonaContacto", "TelefonoPersonaContacto", "MailPersonaContacto"}},
        {"Representante", {"NIFRepresentante", "NombreRepresentante"}},
        {"Actividad principal", {"TipoActividad", "EpigrafeActividad", "CNAEActividad", "NombreActividad", "CNAE93"}}};
    std::vector<QGroupBox*> cajas;
    for (const auto& [titulo, campos] : grupos) {
        QGroupBox* caja = nullptr;
        for (QGroupBox* g : pagina->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
            if (g->title() == QString::fromUtf8(titulo)) caja = g;
        ASSERT_NE(caja, nullptr) << titulo;
        EXPECT_TRUE(caja->isVisibleTo(pagina)) << titulo;
        QStringList dentro;
        for (QWidget* w : caja->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (dynamic_cast<TEntrada*>(w) || w == v->CCC) dentro << w->objectName();
        dentro.sort();
        QStringList esperados = campos;
        esperados.sort();
        EXPECT_EQ(dentro, esperados) << titulo;
        // Inside the page, above the panels' first row (at 301), and whole:
        // the title's text and every control.
        EXPECT_TRUE(pagina->rect().contains(caja->geometry())) << titulo;
        EXPECT_LE(caja->geometry().bottom(), 300) << titulo;
        EXPECT_LE(caja->fontMetrics().horizontalAdvance(caja->title()) + 16, caja->width()) << titulo;
        for (QWidget* w : caja->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(caja)) {
                EXPECT_TRUE(caja->rect().adjusted(2, 0, -2, -2).contains(w->geometry()))
                    << titulo << " " << w->objectName().toStdString();
                EXPECT_GE(w->y(), caja->fontMetrics().height() + 2) << titulo << " " << w->objectName().toStdString()
                                                                    << " under the title";
            }
        for (QGroupBox* otra : cajas)
            EXPECT_FALSE(otra->geometry().intersects(caja->geometry())) << titulo << " over " << otra->title().toStdString();
        cajas.push_back(caja);
    }
    for (const AplicacionEmpresa& ap : v->Aplicaciones)
        for (QGroupBox* caja : cajas)
            if (ap.Panel->isVisibleTo(pagina))
                EXPECT_FALSE(ap.Panel->geometry().intersects(caja->geometry()))
                    << ap.Codigo.toStdString() << " under " << caja->title().toStdString();
}

// A company list that cannot be read says why; the window stays usable.
TEST_P(VentanaEmpresas, UnaListaDeEmpresasIlegibleSeAvisa) {
    ASSERT_EQ(Nom().Lista.size(), 2);
    nom->Ejecutar("DROP TABLE NOM009");
    avisos.mensajes.clear();
    v->BDSalidaconCambio(TVentanaEmpresa::Nominas);
    EXPECT_TRUE(Nom().Lista.isEmpty());
    EXPECT_EQ(avisos.mensajes.size(), 1) << avisos.mensajes.join("|").toStdString();
    EXPECT_TRUE(Nom().Mas->isVisibleTo(v->Cuaderno->widget(1)));
}

TEST_P(VentanaEmpresas, CapturaDeCadaPagina) {
    if (GetParam() != test::MotorPrueba::Escritorio) GTEST_SKIP() << "one set of pictures";
    const QString carpeta = qEnvironmentVariableIsSet("VKT_CAPTURAS") ? qEnvironmentVariable("VKT_CAPTURAS")
                                                                         : empresa.Carpeta.Ruta();
    QDir().mkpath(carpeta);
    for (int i = 0; i < v->Cuaderno->count(); ++i) {
        v->Cuaderno->setCurrentIndex(i);
        const QString fichero = QDir(carpeta).filePath(QString("empresas_pagina%1.png").arg(i));
        EXPECT_TRUE(v->grab().save(fichero)) << fichero.toStdString();
    }
}

TEST_P(VentanaEmpresas, ElCodigoDebeSerDelMismoNIFYElMasProponeElSiguiente) {
    struct Caso {
        int codigo, queda;
        bool aviso;
    };
    for (const Caso c : {Caso{4, 0, true}, Caso{9, 9, false}, Caso{5, 5, false}}) {
        avisos.mensajes.clear();
        Nom().CodigoEmpresa->SetVe(c.codigo);
        v->CodigoSalidaconCambio(TVentanaEmpresa::Nominas);
        EXPECT_EQ(Nom().CodigoEmpresa->Ve(), c.queda) << c.codigo;
        EXPECT_EQ(!avisos.mensajes.isEmpty(), c.aviso) << c.codigo;
    }
    EXPECT_EQ(Nom().Descripcion->text(), "");  // 5 is not there yet
    // A code typed while the database is not chosen is not kept.
    Est().CodigoEmpresa->SetVe(3);
    v->CodigoSalidaconCambio(TVentanaEmpresa::Estimaciones);
    EXPECT_EQ(Est().CodigoEmpresa->Ve(), 0);

    v->MasClick(TVentanaEmpresa::Nominas);
    EXPECT_EQ(Nom().CodigoEmpresa->Ve(), 10);
    EXPECT_EQ(Nom().Descripcion->text(), "Crear Nueva Empresa");
}

TEST_P(VentanaEmpresas, AlGrabarLaEmpresaPasaALaAplicacionYSinCodigoSeQuitaLaBase) {
    v->Campos["Nombre"]->SetText("NUEVA, S.L.");
    v->MasClick(TVentanaEmpresa::Nominas);
    Est().BD->SetText("EST");
    v->BDSalidaconCambio(TVentanaEmpresa::Estimaciones);
    EXPECT_TRUE(Est().Mas->isVisibleTo(v->Cuaderno->widget(1)));
    EXPECT_EQ(Est().Descripcion->width(), 56);
    v->Barra1AntesdeGrabar();
    EXPECT_EQ(Est().BD->Text(), "");  // code 0
    EXPECT_EQ(Nom().BD->Text(), "NOM");
    v->Barra1OtrosProcesos();
    const auto filas = nom->LeerFilas("SELECT NOM FROM NOM009 WHERE COD = 10");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0].toString(), "NUEVA, S.L.");
}

TEST_P(VentanaEmpresas, NombreDireccionYCamposCambiados) {
    struct Caso {
        const char *nif, *nombre, *queda;
        bool aviso;
    };
    const Caso casos[] = {{"12345678Z", "GARCIA PEREZ JUAN", "", true},
                          {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ, JUAN", false},
                          {"B12345678", "EMPRESA SL", "EMPRESA SL", false}};
    for (const Caso& c : casos) {
        avisos.mensajes.clear();
        v->Campos["NIFEmpresa"]->SetText(c.nif);
        v->Campos["Nombre"]->SetText(c.nombre);
        v->NombreSalidaconCambio();
        EXPECT_EQ(v->Campos["Nombre"]->Text(), c.queda) << c.nombre;
        EXPECT_EQ(!avisos.mensajes.isEmpty(), c.aviso) << c.nombre;
    }
    v->Campos["TipoVIA"]->SetText("CL");
    v->Campos["DomicilioVia"]->SetText("MAYOR");
    v->Campos["NumeroVia"]->SetText("5");
    v->Campos["PisoVia"]->SetText("2");
    v->SalidadeDireccion(v->Campos["PisoVia"]);
    v->SalidadeDireccion(v->Campos["PisoVia"]);
    EXPECT_EQ(v->Campos["Direccion"]->Text(), "CL MAYOR, 5 2");
    EXPECT_EQ(v->CamposModificados, (QStringList{"Nombre", "PisoVia"}));
    v->Barra1DespuesdeLeer();
    EXPECT_TRUE(v->CamposModificados.isEmpty());
}

TEST_P(VentanaEmpresas, ElCodigoPostalDaPoblacionYProvinciaYLaPoblacionSeGuarda) {
    PrepararListas();
    struct Caso {
        const char *postal, *poblacion, *provincia;
    };
    // A code that is not known empties both: they never keep another
    // code's town.
    for (const Caso& c : {Caso{"28001", "MADRID", "MADRID"}, Caso{"41001", "", ""}, Caso{"28001", "MADRID", "MADRID"}}) {
        v->Campos["Postal"]->SetText(c.postal);
        v->PostalSalidaconCambio();
        EXPECT_EQ(v->Campos["Poblacion"]->Text(), c.poblacion) << c.postal;
        EXPECT_EQ(v->Campos["Provincia"]->Text(), c.provincia) << c.postal;
    }
    // Only the code counts as changed: town and province follow from it.
    EXPECT_EQ(v->CamposModificados, QStringList{"Postal"});

    // A town typed is kept for its code (its municipality too), and a new
    // code is added to the list.
    const std::tuple<int, const char*, int> tecleadas[] = {{28001, "MADRID CENTRO", 79}, {28999, "NUEVA VILLA", 0}};
    for (auto [postal, poblacion, municipio] : tecleadas) {
        v->Campos["Postal"]->SetVe(postal);
        v->Campos["Poblacion"]->SetText(poblacion);
        v->PoblacionSalidaconCambio();
        int mun = -1;
        QString pob;
        NombreMunicipio(postal, mun, pob);
        EXPECT_EQ(pob, poblacion);
        EXPECT_EQ(mun, municipio);
    }
    EXPECT_EQ(v->CamposModificados, (QStringList{"Postal", "Poblacion"}));
    EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join("|").toStdString();
}

TEST_P(VentanaEmpresas, LaActividadFiltraLosEpigrafesYElCNAEDaSuNombre) {
    PrepararListas();
    auto* epigrafe = dynamic_cast<TEntradaConsulta*>(v->Campos["EpigrafeActividad"]);
    ASSERT_NE(epigrafe, nullptr);
    for (int tipo : {2, 0, 3}) {
        v->Campos["TipoActividad"]->SetVe(tipo);
        v->TipoActividadSalidaconCambio(v->Campos["TipoActividad"]);
        EXPECT_EQ(epigrafe->SQLGrid, "TIPACT=" + QString::number(tipo));
    }
    // Only the CNAE codes (type 4) name the activity; a code not found
    // leaves the name as it was.
    struct Caso {
        const char *cnae, *nombre;
    };
    v->Campos["NombreActividad"]->SetText("ANTERIOR");
    for (const Caso& c : {Caso{"9999", "ANTERIOR"}, Caso{"4711", "COMERCIO AL POR MENOR EN ESTABLECIMIENTOS"},
                          Caso{"0000", "COMERCIO AL POR MENOR EN ESTABLECIMIENTOS"}}) {
        v->Campos["CNAEActividad"]->SetText(c.cnae);
        v->CNAEActividadSalidaconCambio(v->Campos["CNAEActividad"]);
        EXPECT_EQ(v->Campos["NombreActividad"]->Text(), c.nombre) << c.cnae;
    }
    EXPECT_EQ(v->CamposModificados, (QStringList{"TipoActividad", "CNAEActividad"}));
}

// The company type and the activity type are lists whose value is the index
// of the item from 0, both ways: an item chosen stores its index, a stored
// index shows its item. The street type, the administration and the tax id
// are lookups of their files.
TEST_P(VentanaEmpresas, LosTiposSonListasDesdeCeroYLosCodigosConsultas) {
    struct Caso {
        const char* campo;
        int valor;
        const char* texto;
    };
    for (const Caso& c : {Caso{"TipoEmpresa", 0, "Sociedad Limitada"}, Caso{"TipoEmpresa", 4, "Persona Física"},
                          Caso{"TipoEmpresa", 10, "Administración Pública"}, Caso{"TipoActividad", 1, "Profesional"},
                          Caso{"TipoActividad", 3, "Agrícola"}}) {
        TEntrada* e = v->Campos[c.campo];
        ASSERT_NE(e->ComboBox, nullptr) << c.campo;
        e->SetVe(c.valor);
        EXPECT_EQ(e->ComboBox->currentText(), QString::fromUtf8(c.texto)) << c.campo << " " << c.valor;
        // Chosen in the list: the index is the value.
        e->SetVe(c.valor == 0 ? 1 : 0);
        Q_EMIT e->ComboBox->activated(e->ComboBox->findText(QString::fromUtf8(c.texto)));
        EXPECT_EQ(e->Ve(), c.valor) << c.texto;
    }
    EXPECT_EQ(v->Campos["TipoEmpresa"]->ComboBox->count(), 11);
    EXPECT_EQ(v->Campos["TipoActividad"]->ComboBox->count(), 4);
    for (auto [campo, fichero] : {std::pair{"TipoVIA", 920}, {"CodigoAdministracion", 914}, {"NIFEmpresa", 45009}}) {
        TEntradaConsulta* q = v->Campos.Consulta(campo);
        ASSERT_NE(q, nullptr) << campo;
        EXPECT_EQ(q->FicheroSalida, fichero) << campo;
    }
    EXPECT_EQ(v->Campos.Consulta("TipoVIA")->EntradaSegundaValor, "1");
}

// The record bar's save, as a user reaches it: the tax id typed and read,
// the name typed and both types chosen, then the button "Grabar Registro"
// clicked. The companies file holds the company with the indexes of the
// types, and the window says nothing; without a companies file the click
// says why nothing was written. The tax id starts empty: no number is
// proposed for it.
TEST_P(VentanaEmpresas, GrabarRegistroEscribeLaEmpresaODiceQueNo) {
    TiposDeVia();
    for (const bool conFichero : {false, true}) {
        SCOPED_TRACE(conFichero ? "with the companies file" : "without it");
        std::shared_ptr<db::TConexion> comun;
        if (conFichero) {
            comun = empresa.CrearOtraAplicacion(45, "COM");
            empresa.CrearTablaOtra(45, 9, {Columna("NIF", T::Texto, 10, 1), Columna("NOM", T::Texto, 60),
                                           Columna("NOMCOM", T::Texto, 40), Columna("TIPEMP", T::Entero),
                                           Columna("TIPACT", T::Entero), Columna("BDNOM", T::Texto, 6),
                                           Columna("CODNOM", T::Entero), Columna("CCC", T::Texto, 24)});
        }
        v = std::make_unique<TVentanaEmpresa>(*empresa.App);
        v->show();
        v->PrepararAplicaciones({"VKTNOM"}, {{"VKTNOM", {"NOM"}}});
        v->Barra1->Inicializar(false, false);
        EXPECT_EQ(v->Campos["NIFEmpresa"]->Text(), "");
        v->Campos["NIFEmpresa"]->SetText("12345678Z");
        v->Barra1->SalidaCampoClave(1, v->Campos["NIFEmpresa"]);
        v->Campos["Nombre"]->SetText("GARCIA LOPEZ, ANA");
        v->Campos["TipoEmpresa"]->SetVe(4);
        v->Campos["TipoActividad"]->SetVe(1);
        v->CCC->SetText("ES9121000418450200051332");
        QToolButton* grabar = nullptr;
        for (QToolButton* b : v->findChildren<QToolButton*>())
            if (b->toolTip().startsWith("Grabar Registro")) grabar = b;
        ASSERT_NE(grabar, nullptr);
        ASSERT_TRUE(grabar->isEnabled());
        avisos.mensajes.clear();
        QTest::mouseClick(grabar, Qt::LeftButton);
        if (!conFichero) {
            EXPECT_EQ(avisos.mensajes.join("|").toStdString(), "No se puede grabar el registro / El fichero 45009 no está abierto");
            EXPECT_EQ(v->Campos["Nombre"]->Text(), "GARCIA LOPEZ, ANA");  // what was typed stays
            continue;
        }
        EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join("|").toStdString();
        const auto filas = comun->LeerFilas("SELECT NOM, TIPEMP, TIPACT, CCC FROM COM009 WHERE NIF = '12345678Z'");
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0][0].toString().trimmed(), "GARCIA LOPEZ, ANA");
        EXPECT_EQ(filas[0][1].toInt(), 4);
        EXPECT_EQ(filas[0][2].toInt(), 1);
        EXPECT_EQ(filas[0][3].toString().trimmed(), "ES9121000418450200051332");
        // Saved: the window is ready for the next company.
        EXPECT_EQ(v->Cuaderno->currentIndex(), 0);
        EXPECT_EQ(v->Campos["NIFEmpresa"]->Text(), "");
    }
}

// "+" proposes the estimations program's next code (1: its file is empty);
// before the save that program stores a company of its own under 1, on a
// connection of its own. "Grabar Registro" keeps that one as it wrote it and
// stores this firm's under 2, there and in the companies file, and says so
// once saved. A company picked by its code there is updated.
TEST_P(VentanaEmpresas, ElCodigoQueOtroProgramaTomaAntesDeGrabarNoPisaSuEmpresa) {
    TiposDeVia();
    auto comun = empresa.CrearOtraAplicacion(45, "COM");
    empresa.CrearTablaOtra(45, 9, {Columna("NIF", T::Texto, 10, 1), Columna("NOM", T::Texto, 60),
                                   Columna("NOMCOM", T::Texto, 40), Columna("BDEST", T::Texto, 6),
                                   Columna("CODEST", T::Entero)});
    est->Ejecutar("DROP TABLE EST006");
    std::vector<db::DefColumna> c41006{Columna("COD", T::Entero, 0, 1)};
    for (const char* f : {"NIF", "NOMCOM", "DIRVIA", "DIR", "DIRNUM", "DIRESC", "DIRPIS", "DIRPUE", "POB", "PRO", "TEL",
                          "FAX", "PERCON", "COM", "EMAIL", "CCC", "LET"})
        c41006.push_back(Columna(f, T::Texto, 60));
    for (const char* f : {"POS", "CODADM", "TIPEMP"}) c41006.push_back(Columna(f, T::Entero));
    empresa.CrearTablaOtra(41, 6, c41006);
    empresa.CrearTablaOtra(41, 2, {Columna("COD", T::Entero, 0, 1), Columna("ACT", T::Entero, 0, 2),
                                   Columna("TIP", T::Entero), Columna("EPI", T::Texto, 10), Columna("NOM", T::Texto, 60)});
    v = std::make_unique<TVentanaEmpresa>(*empresa.App);
    v->show();
    v->PrepararAplicaciones({"VKTEST"}, {{"VKTEST", {"EST"}}});
    v->Barra1->Inicializar(false, false);
    QToolButton* grabar = nullptr;
    for (QToolButton* b : v->findChildren<QToolButton*>())
        if (b->toolTip().startsWith("Grabar Registro")) grabar = b;
    ASSERT_NE(grabar, nullptr);
    const auto empresaNueva = [&](const QString& nif, const QString& nombre) {
        v->Campos["NIFEmpresa"]->SetText(nif);
        v->Barra1->SalidaCampoClave(1, v->Campos["NIFEmpresa"]);
        v->Campos["Nombre"]->SetText(nombre);
        v->Cuaderno->setCurrentIndex(1);
        ASSERT_TRUE(Est().Mas->isVisible());
        QTest::mouseClick(Est().Mas, Qt::LeftButton);
    };

    empresaNueva("B12345678", "NUEVA, S.L.");
    EXPECT_EQ(Est().CodigoEmpresa->Ve(), 1);
    EXPECT_EQ(Est().Descripcion->text(), "Crear Nueva Empresa");
    auto suya = empresa.OtroPrograma(est);
    suya->Ejecutar("INSERT INTO EST006 (COD, NIF, NOMCOM, TEL) VALUES (1, 'A11111111', 'ESTIMACIONES PROPIA', '900')");
    suya->Ejecutar("INSERT INTO EST002 (COD, ACT, TIP, NOM) VALUES (1, 1, 3, 'SU ACTIVIDAD')");
    avisos.mensajes.clear();
    QTest::mouseClick(grabar, Qt::LeftButton);
    EXPECT_EQ(avisos.mensajes, QStringList{"El programa ha asignado como nuevo código el número 2 / Estimaciones"});
    const auto fila = [&](std::shared_ptr<db::TConexion>& c, const QString& sql) {
        const auto filas = c->LeerFilas(sql);
        QStringList r;
        for (const auto& f : filas) {
            QStringList campos;
            for (const QVariant& x : f) campos << x.toString().trimmed();
            r << campos.join("|");
        }
        return r.join("; ").toStdString();
    };
    EXPECT_EQ(fila(est, "SELECT COD, NIF, NOMCOM, TEL FROM EST006 ORDER BY COD"),
              "1|A11111111|ESTIMACIONES PROPIA|900; 2|B12345678|NUEVA, S.L.|");
    EXPECT_EQ(fila(est, "SELECT COD, TIP, NOM FROM EST002 ORDER BY COD"), "1|3|SU ACTIVIDAD; 2|0|");
    EXPECT_EQ(fila(comun, "SELECT NIF, BDEST, CODEST FROM COM009"), "B12345678|EST|2");

    // The other program's company picked by its code (same tax id): updated.
    avisos.mensajes.clear();
    v->Campos["NIFEmpresa"]->SetText("A11111111");
    v->Barra1->SalidaCampoClave(1, v->Campos["NIFEmpresa"]);
    v->Campos["Nombre"]->SetText("ESTIMADA, S.A.");
    v->NombreSalidaconCambio();
    Est().CodigoEmpresa->SetVe(1);
    v->CodigoSalidaconCambio(TVentanaEmpresa::Estimaciones);
    EXPECT_EQ(Est().Descripcion->text(), "ESTIMACIONES PROPIA");
    QTest::mouseClick(grabar, Qt::LeftButton);
    EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join("|").toStdString();
    EXPECT_EQ(fila(est, "SELECT COD, NIF, NOMCOM, TEL FROM EST006 ORDER BY COD"),
              "1|A11111111|ESTIMADA, S.A.|900; 2|B12345678|NUEVA, S.L.|");
    EXPECT_EQ(fila(comun, "SELECT NIF, BDEST, CODEST FROM COM009 ORDER BY NIF"), "A11111111|EST|1; B12345678|EST|2");
}

INSTANTIATE_TEST_SUITE_P(Motores, VentanaEmpresas,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
