#include "app/Startup.h"

#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmPassword.h"
#include "app/TfrmSplash.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmPartitaIva.h"
#include "students/TfrmStudenti.h"
#include "students/TfrmWebCam.h"
#include "students/TfrmZoom.h"
#include "common/Regional.h"

namespace {

template <class... Window>
Startup::Windows create()
{
    Startup::Windows windows;
    (windows.push_back(std::make_unique<Window>()), ...);
    return windows;
}

} // namespace

namespace Startup {

Windows createWindows()
{
    Regional::apply();
    // In the order of creation; the windows of the other applications join in their place.
    return create<TfrmPassword,       //
                  TfrmCambiaPassword, //
                  TfrmCodFisc,        //
                  TfrmGuida,          //
                  TfrmInfo,           //
                  TfrmPartitaIva,     //
                  TfrmSplash,         //
                  TfrmStudenti,       //
                  TfrmWebCam,         //
                  TfrmZoom,           //
                  TfrmAvvio>();
}

Windows start()
{
    Windows windows = createWindows();
    windows.front()->show();
    return windows;
}

} // namespace Startup
