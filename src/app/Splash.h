#pragma once
// The splash progress, the background picture and the painting of controls
// are members of TAplicacion (Procesar, ProcesarLabelSplash, FicheroImagen,
// PintarCampos, WindowsNoPreparado); this header holds the rule behind the
// last one.
//
// The splash form is any widget with these children, found by name: the
// progress bar "Barra" (QProgressBar, 0 to 100), the labels "LabelProceso1"
// and "LabelProceso2" (QLabel) and the brand pictures "ImagenVKT",
// "ImagenZern", "ImagenVelmora", "ImagenOrvane" and "ImagenSaaS" (each may be
// absent). TAplicacion::EstablecerSplash hands it to the application object.

namespace vkt {

// True for a Windows version 6.1 or later in the 6 line when the copy is not
// marked as prepared for it (Windows7).
bool WindowsNoPreparado(int Mayor, int Menor, bool Windows7);

}  // namespace vkt
