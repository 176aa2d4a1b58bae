#include "app/Application.h"
#include "app/Startup.h"
#include "common/Regional.h"

int main(int argc, char** argv)
{
    // Software rendering: no graphics-card acceleration.
    QApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    Application app(argc, argv);
    installToolkitTranslations(app);
    // Windows are hidden and shown as the user moves between them; only the launcher, the
    // login window and their exits end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    Regional::apply();
    const Startup::Windows windows = Startup::start();
    return QApplication::exec();
}
