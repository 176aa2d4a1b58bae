/*
 * Creates every window of the program once, in one fixed order, and shows the first. create
 * expands its type list with a fold expression into push_back calls, so construction runs left to
 * right; start shows the front window and hands the whole list to the caller, whose keeping of it
 * decides when the windows are destroyed.
 */
#include "app/Startup.h"

#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmPassword.h"
#include "app/TfrmSplash.h"
#include "cards/TfrmDatiEnte.h"
#include "cards/TfrmTessera.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmPartitaIva.h"
#include "common/Regional.h"
#include "print/CardDocumentWindow.h"
#include "export/TfrmExpRic.h"
#include "export/TfrmExpStudenti.h"
#include "print/ReceiptDocumentWindow.h"
#include "print/StudentSheetWindow.h"
#include "receipts/TfrmLogo.h"
#include "receipts/TfrmMenuRicevute.h"
#include "receipts/TfrmNumerazione.h"
#include "receipts/TfrmRicevuta.h"
#include "receipts/TfrmTrovaRic.h"
#include "students/TfrmAllegaCartella.h"
#include "students/TfrmImportaStudenti.h"
#include "students/TfrmProve_Sostenute.h"
#include "students/TfrmSlideshow_Studenti.h"
#include "students/TfrmStudenti.h"
#include "students/TfrmTrovaStudenti.h"
#include "students/TfrmWebCam.h"
#include "students/TfrmZoom.h"

namespace {

template <class... Window> Startup::Windows create()
{
    // Each window is made with its default constructor and owned by its unique_ptr in the list.
    Startup::Windows windows;
    (windows.push_back(std::make_unique<Window>()), ...);
    return windows;
}

} // namespace

namespace Startup {

Windows createWindows()
{
    // Regional formats are applied before any window is built, so every window is constructed with
    // them in effect.
    Regional::apply();
    // In the order of creation; the windows of the other applications join in their place.
    return create<TfrmPassword,          //
                  TfrmAllegaCartella,    //
                  TfrmAnteprimaStudenti, //
                  TfrmAnteprimaTessera,  //
                  TfrmCambiaPassword,    //
                  TfrmCodFisc,           //
                  TfrmDatiEnte,          //
                  TfrmExpStudenti,       //
                  TfrmGuida,             //
                  TfrmImportaStudenti,   //
                  TfrmInfo,              //
                  TfrmPartitaIva,        //
                  TfrmProve_Sostenute,   //
                  TfrmSlideshow_Studenti, //
                  TfrmSplash,            //
                  TfrmStampaStudenti,    //
                  TfrmStampaTessera,     //
                  TfrmStudenti,          //
                  TfrmTessera,           //
                  TfrmTrovaStudenti,     //
                  TfrmWebCam,            //
                  TfrmZoom,              //
                  TfrmAvvio,             //
                  TfrmMenuRicevute,      //
                  TfrmRicevuta,          //
                  TfrmLogo,              //
                  TfrmNumerazione,       //
                  TfrmTrovaRic,          //
                  TfrmExpRic,            //
                  TfrmAnteprimaRic,      //
                  TfrmStampaRic>();
}

Windows start()
{
    Windows windows = createWindows();
    // front is the TfrmPassword window, the first type created; the list is never empty because
    // its types are fixed.
    windows.front()->show();
    return windows;
}

} // namespace Startup
