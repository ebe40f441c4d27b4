#include "reports/TF130.h"

#include <QGroupBox>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

bool PorCondiciones() { return ParametrosActual().TipoComision == 2; }

// Prefijo + code + " ", followed by the record's NOM when it exists.
QString Descripcion(const QString& Prefijo, int Codigo, bool Existe, int Fichero) {
    return Prefijo + QString::number(Codigo) + u' ' + (Existe ? campo::Txt(Fichero, "NOM").trimmed() : QString());
}

}  // namespace

const std::vector<CampoFormulario>& TF130::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"TipoListado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo Listado"}.EnPunto(10, 22, 150, 100),
        C{"RepInicial", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Representante Inicial", 0, false,
          {21, "NOM", "COD(50),NOM(350)"}}
            .EnPunto(10, 22, 50, 140)
            .ConSalida(220),
        C{"RepFinal", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Representante Final", 0, false,
          {21, "NOM", "COD(50),NOM(350)"}}
            .EnPunto(10, 48, 50, 140)
            .ConSalida(220),
        C{"Producto", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Producto", 0, false,
          {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .EnPunto(10, 84, 80, 140)
            .ConSalida(190),
        C{"Familia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Familia", 0, false, {12, "NOM", "COD(50),NOM(250)"}}
            .EnPunto(10, 110, 50, 140)
            .ConSalida(220),
        C{"Subfamilia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", "SUB(50),NOM(250)", false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 136, 50, 140)
            .ConSalida(220),
        C{"Marca", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Marca", 0, false, {8, "NOM", "COD(65),NOM(300)"}}
            .EnPunto(10, 162, 50, 140)
            .ConSalida(220),
    };
    return t;
}

TF130::TF130(QWidget* padre)
    : TFormularioListado(padre, 130, QStringLiteral("Listado de Representantes"), 460, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 50}, {"Acotaciones", "Acotaciones", kPaginaAcotacion, 110}},
                         BotonesListado("Visualizar informe", "Imprimir informe")) {
    TipoListado = Controles["TipoListado"];
    RepInicial = Controles.Consulta("RepInicial");
    RepFinal = Controles.Consulta("RepFinal");
    Producto = Controles.Consulta("Producto");
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Marca = Controles.Consulta("Marca");
    Opciones(TipoListado, {"Normal", "Detallado"});
    const QString titulo = QStringLiteral("Listado de Representantes");
    NuevoInforme(21, titulo,
                 {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NOM{5}Representante{7}100{9}1",
                  "{1}1{4}PORCOM{5}% Comisión{7}600{8}99{9}3"},
                 false, 8);
    NuevoInforme(108, titulo,
                 {"{1}1{3}1{4}COD{5}Representante{7}1{9}2{13}21{14}NOM{31}50", "{1}1{4}LIN{5}Linea{7}2000{9}2",
                  "{1}1{4}ART{5}Producto{7}1{8}99{9}2", "{1}1{4}ART{5}Descripción{7}80{8}99{9}2{13}9{14}NOM{32}*",
                  "{1}1{4}FAM{5}Familia{7}400{8}99{9}2{13}12{14}NOM{32}*", "{1}1{4}FAM{7}2000{8}99{9}2{13}12{14}NOM{32}*",
                  "{1}1{4}SUB{5}Subfamilia{7}600{8}99{9}2{13}13{14}NOM{15}FAM{32}*",
                  "{1}1{4}SUB{7}2000{8}99{9}2{13}13{14}NOM{15}FAM{32}*",
                  "{1}1{4}MAR{5}Marca{7}800{8}99{9}2{13}8{14}NOM{32}*", "{1}1{4}MAR{7}2000{8}99{9}2{13}8{14}NOM{32}*",
                  "{1}1{4}POR{5}%Comisión{7}950{8}99{9}3"},
                 false, 7);
    NuevoInforme(21, titulo, {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NOM{5}Representante{7}100{9}1"}, false, 8);
    TipoListado->OnSalidaconCambio = [this](QObject*) { TipoListadoSalidaconCambio(); };
    Familia->OnSalidaconCambio = [this](QObject*) { FamiliaSalidaconCambio(); };
    RepFinal->OnExit = [this](QObject*) { RepFinalExit(); };
}

void TF130::PrimeraActivacion() {
    TipoListado->SetVe(1);
    TipoListadoSalidaconCambio();
}

void TF130::TipoListadoSalidaconCambio() {
    for (TEntradaConsulta* c : {Producto, Familia, Subfamilia, Marca}) c->SetValor(0);
    const bool condiciones = PorCondiciones();
    const bool detallado = condiciones && TipoListado->Ve() == 2;
    QGroupBox* opciones = findChild<QGroupBox*>(QStringLiteral("Opciones"));
    QGroupBox* caja = findChild<QGroupBox*>(QStringLiteral("Acotaciones"));
    if (opciones) opciones->setVisible(condiciones);
    if (caja) caja->setFixedHeight(detallado ? 290 : 110);
    for (TEntradaConsulta* c : {Producto, Familia, Subfamilia, Marca}) c->setVisible(detallado);
    setFixedHeight(!condiciones ? 210 : detallado ? 435 : 255);
}

void TF130::FamiliaSalidaconCambio() { Subfamilia->SetValor(0); }

void TF130::RepFinalExit() {
    // Without conditions the focus circles between the two codes.
    if (!PorCondiciones()) RepInicial->setFocus();
}

void TF130::Listado(int Funcion) {
    const bool condiciones = PorCondiciones();
    const bool detallado = condiciones && TipoListado->Ve() == 2;
    QString orden = QStringLiteral("COD");
    // Commission per document (or any mode but by conditions): the first listing.
    int indice = 0;
    if (condiciones) indice = detallado ? 1 : 2;
    if (detallado) orden = QStringLiteral("COD,LIN");
    TInforme& inf = Preparar(*Informes[size_t(indice)], QStringLiteral("Listado de Representantes"));
    QStringList descripciones;
    const int ini = RepInicial->Valor().toInt(), fin = RepFinal->Valor().toInt();
    if (ini != 0) {
        CondicionNumero(inf.Filtrado, "COD", ">=", ini);
        descripciones << Descripcion(QStringLiteral("Rep.Inicial: "), ini, LeerRegistro1(21, ini), 21);
    }
    if (fin != 0) {
        CondicionNumero(inf.Filtrado, "COD", "<=", fin);
        descripciones << Descripcion(QStringLiteral("Rep.Final: "), fin, LeerRegistro1(21, fin), 21);
    }
    if (condiciones) {
        const int art = Producto->Valor().toInt(), mar = Marca->Valor().toInt(), fam = Familia->Valor().toInt(),
                  sub = Subfamilia->Valor().toInt();
        if (art != 0) {
            CondicionNumero(inf.Filtrado, "ART", "=", art);
            descripciones << Descripcion(QStringLiteral("Producto: "), art, LeerRegistro1(9, art), 9);
        }
        if (mar != 0) {
            CondicionNumero(inf.Filtrado, "MAR", "=", mar);
            descripciones << Descripcion(QStringLiteral("Marca: "), mar, LeerRegistro1(8, mar), 8);
        }
        if (fam != 0) {
            CondicionNumero(inf.Filtrado, "FAM", "=", fam);
            if (descripciones.size() < 4)
                descripciones << Descripcion(QStringLiteral("Familia: "), fam, LeerRegistro1(12, fam), 12);
            if (sub != 0) {
                CondicionNumero(inf.Filtrado, "SUB", "=", sub);
                if (descripciones.size() < 4)
                    descripciones << Descripcion(QStringLiteral("Subfamilia: "), sub, LeerRegistro2(13, fam, sub), 13);
            }
        }
    }
    inf.Linea1 = descripciones.value(0);
    inf.Linea2 = descripciones.value(1);
    inf.Linea3 = descripciones.value(2);
    inf.Linea4 = descripciones.value(3);
    inf.Listar(Funcion, orden);
}

}  // namespace vkt
