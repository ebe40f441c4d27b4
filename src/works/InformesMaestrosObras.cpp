/*
 * Runs two listing windows, workers and works, from one class driven by a constant Definicion. The
 * definition chooses the bounding lookup, the columns and the texts; the constructor takes its
 * controls from Campos and creates one listing from Diseno. Listado then turns the controls into a
 * filter and an order and, where a prefix is wanted, hooks ListaLinea to write it into the cells.
 */
#include "works/InformesMaestrosObras.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

using C = CampoFormulario;

QString Ln(const char* s) { return QString::fromUtf8(s); }

// The 9 here and the 5 in kObras are the places of CAT and CLI in Diseno, so moving a column there
// means changing the number here. Each window keeps a reference to its definition, which must
// outlive it.
const TInformeMaestroObras::Definicion kTrabajadores{70,        "Informe de Trabajadores", 67, "Categoria", 59, "CAT",
                                                     "Categoría: ", "Por Categoría", 9, true};
const TInformeMaestroObras::Definicion kObras{71, "Informe de Obras", 64, "Cliente", 10, "CLI",
                                              "Cliente: ", "Por Cliente", 5, false};

// The bounding lookup, then the two options.
std::vector<CampoFormulario> Tabla(const TInformeMaestroObras::Definicion& d) {
    const bool trabajadores = d.Numero == 70;
    const ConsultaCampo consulta{d.FicheroFiltro, "NOM",
                                 trabajadores ? "COD(45),NOM(400)" : "COD,NOM(300),NOMCOM(290),NIF(100)", false,
                                 // A code that is not there still bounds the listing (it lists nothing).
                                 true};
    return {
        C{d.Filtro, "", 0, kPaginaAcotacion, TeEdit, Entero, trabajadores ? 3 : 8, trabajadores ? "Categoría" : "Cliente",
          0, false, consulta}
            .EnPunto(10, 22, 70, 90)
            .ConSalida(280),
        C{"Clasificado", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Clasificado"}.EnPunto(10, 22, 150, 90),
        C{"Ordenado", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Ordenado"}.EnPunto(10, 48, 150, 90),
    };
}

// Both tables are built on the first call and shared by later windows. Any number other than 70
// gets the works' table.
const std::vector<CampoFormulario>& Campos(const TInformeMaestroObras::Definicion& d) {
    static const std::vector<CampoFormulario> trabajadores = Tabla(kTrabajadores), obras = Tabla(kObras);
    return d.Numero == 70 ? trabajadores : obras;
}

// The columns; the linked names are read row by row on every engine ({33}),
// so that the prefix stands on the name itself.
QStringList Diseno(int Numero) {
    QStringList r;
    if (Numero == 70) {
        for (const char* s : {"{1}1{4}COD{5}Codigo{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}90{9}1",
                              "{1}1{4}NIF{5}N.I.F.{7}420{9}1", "{1}1{4}DIR{5}Dirección{7}520{9}1",
                              "{1}1{4}POB{5}Población{7}800{9}1", "{1}1{4}POS{5}C.Postal{7}1000{8}5{9}2",
                              "{1}1{4}PRO{5}Provincia{7}1080{9}1", "{1}1{4}TEL{5}Telefonos{7}1250{9}1",
                              "{1}1{4}CAT{5}Categoría{7}1370{8}99{9}2{13}59{14}NOM{33}*"})
            r << Ln(s);
    } else {
        for (const char* s : {"{1}1{4}COD{5}Codigo{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}90{9}1",
                              "{1}1{4}JEF{5}Jefe{7}450{9}1", "{1}1{4}ENC{5}Encargado{7}720{9}1",
                              "{1}1{4}CLI{5}Cliente{7}990{8}99{9}2{13}10{14}NOM{33}*",
                              "{1}1{4}TIP{5}Tipo Obra{7}1270{8}99{9}2{13}61{14}DES{33}*"})
            r << Ln(s);
    }
    return r;
}

}  // namespace

TInformeMaestroObras::TInformeMaestroObras(const Definicion& d, QWidget* padre)
    : TFormularioListado(padre, d.Numero, Ln(d.Titulo), 520, Campos(d),
                         {{"Acotacion", "Acotación", kPaginaAcotacion, 56}, {"Opciones", "Opciones", kPaginaOpciones, 82}},
                         BotonesListado("Visualizar informe", "Imprimir informe")),
      Def(d) {
    // The base class has already received the fields, so the controls can be fetched by the names
    // given in Tabla.
    Filtro = Controles.Consulta(Ln(d.Filtro));
    Clasificado = Controles["Clasificado"];
    Ordenado = Controles["Ordenado"];
    Opciones(Clasificado, {QStringLiteral("Sin Clasificar"), Ln(d.Agrupacion)});
    Opciones(Ordenado, {Ln("Por Código"), QStringLiteral("Por Nombre")});
    NuevoInforme(d.Fichero, Ln(d.Titulo), Diseno(d.Numero), true, 8);
}

TInformeMaestroObras::~TInformeMaestroObras() = default;

void TInformeMaestroObras::PrimeraActivacion() {
    // Choices count from 1, so the window starts ungrouped and ordered by code.
    Clasificado->SetVe(1);
    Ordenado->SetVe(1);
}

void TInformeMaestroObras::Listado(int Funcion) {
    TInforme& inf = Preparar(*Informes[0], Ln(Def.Titulo));
    // Code 0 means no bound: neither the heading line nor the condition is added.
    const int codigo = Filtro->Valor().toInt();
    if (codigo != 0) {
        // The code always, the name only when the record is there.
        inf.Linea1 = Ln(Def.Prefijo) + QString::number(codigo) + u' ' +
                     (LeerRegistro1(Def.FicheroFiltro, codigo) ? campo::Txt(Def.FicheroFiltro, "NOM").trimmed() : QString());
        CondicionNumero(inf.Filtrado, QString::fromLatin1(Def.CampoFiltro), "=", codigo);
    }
    // COD settles the order among equal names. Grouping puts the bounding field in front so that
    // the rows of a group come together: works grouped and listed by name are read in the order
    // CLI,NOM,COD.
    QString orden = Ordenado->Ve() == 1 ? QStringLiteral("COD") : QStringLiteral("NOM,COD");
    const bool agrupado = Clasificado->Ve() == 2;
    if (agrupado) {
        const QString campo = QString::fromLatin1(Def.CampoFiltro);
        orden = campo + u',' + orden;
        inf.AsignarCabecera(1, QString(), campo);
    }
    // Ungrouped works carry no prefix, so their cells are left without a hook.
    if (agrupado || Def.PrefijoSiempre)
        inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLinea(s, v); };
    inf.Listar(Funcion, orden);
}

void TInformeMaestroObras::ListaLinea(report::TCelda& Sender, QString& Texto) {
    // Tag is compared with the column's position counted from 1; the other cells keep their text.
    if (Sender.Tag == Def.ColumnaPrefijo) Texto = Prefijo(Ln(Def.Prefijo)) + Texto;
}

TF70::TF70(QWidget* padre) : TInformeMaestroObras(kTrabajadores, padre) {}

TF71::TF71(QWidget* padre) : TInformeMaestroObras(kObras, padre) {}

}  // namespace vkt
