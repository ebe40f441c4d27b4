#pragma once
// TRuta: the captioned field for a folder or a file path, with a button that
// opens the folder chooser or the file-open dialog. A path longer than
// LongitudEdit is refused with a warning and the field emptied.
#include <QDialog>
#include <QToolButton>
#include <functional>

#include "controls/CampoEdicion.h"

class QTreeView;
class QFileSystemModel;
class QPushButton;

namespace vkt {

enum TTipoRuta { ruCarpeta, ruArchivo };

// The folder chooser window "Selección de carpeta".
class TVentanaRuta : public QDialog {
public:
    explicit TVentanaRuta(QWidget* padre = nullptr);
    QTreeView* Carpetas = nullptr;
    QFileSystemModel* Modelo = nullptr;
    QPushButton* Aceptar = nullptr;
};

// The wrapper of the folder chooser: Execute is True when it closed with OK;
// RutaLeida is the folder last clicked in the tree.
class TFormularioRuta {
public:
    QString RutaLeida;
    // Called with the window before it is shown modally (tests drive it).
    static std::function<void(TVentanaRuta& Ventana)> AlMostrar;
    // Replaces the window while set (the result and the folder chosen).
    static std::function<bool(QString& Ruta)> Sustituto;
    bool Execute(QWidget* padre = nullptr);
};

class TRuta : public TCampoEdicion {
public:
    enum TTituloPos { ecIzquierda, ecArriba };
    using TiposdeAcceso = vkt::TiposdeAcceso;
    static constexpr TiposdeAcceso ecMaestro = Maestro, ecDetalle = Detalle;

    explicit TRuta(QWidget* padre = nullptr);
    ~TRuta() override;

    TTipoRuta Tipo = ruCarpeta;
    QString FiltroArchivos;
    bool EsParadox = true;
    bool PrimeraPasada = false;

    // Replaces the file-open dialog while set: the file chosen, empty for none.
    static std::function<QString(const QString& Filtro)> DialogoArchivo;

    QToolButton* Boton = nullptr;

    QString Titulo() const { return Etiqueta->text(); }
    void SetTitulo(const QString& Valor);
    TTituloPos TituloPos() const { return tituloPos; }
    void SetTituloPos(TTituloPos Valor);
    int TituloEsp() const { return tituloEsp; }
    void SetTituloEsp(int Valor);
    int Posicionar() const { return posicionar; }
    void SetPosicionar(int Valor);
    int WidthEntrada() const { return widthEntrada; }
    void SetWidthEntrada(int Valor);
    bool NoVisualizarBoton() const { return noVisualizarBoton; }
    void SetNoVisualizarBoton(bool Valor);
    bool BotonPequeno() const { return botonPequeno; }
    void SetBotonPequeno(bool Valor);
    int LongitudEdit() const { return longitudEdit; }
    void SetLongitudEdit(int Valor);
    bool FontGrande() const { return fontGrande; }
    void SetFontGrande(bool Valor);

    void SetText(const QString& Valor);
    void SetValor(const QVariant& Valor) override;
    void Pintar() override;
    void ClickenBoton(QObject* Sender);

    Clase ClaseControl() const override { return Clase::Ruta; }

protected:
    void DoEnter() override;
    void DoExit() override;

private:
    void ColocarControles();
    int AnchoBoton() const { return noVisualizarBoton ? 0 : (botonPequeno ? 20 : 30); }
    void SiguienteControl();

    TTituloPos tituloPos = ecIzquierda;
    int tituloEsp = 50;
    int posicionar = 0;
    int widthEntrada = 121;
    bool noVisualizarBoton = false, botonPequeno = false;
    int longitudEdit = 10;
    bool fontGrande = false;
};

}  // namespace vkt
