// tscsim: the window.

#include "app/application.h"
#include "app/main_routine.h"
#include "app/message_box.h"
#include "ui/file_picker.h"
#include "ui/main_window.h"

int main(int argc, char* argv[])
{
    tsc::StandardMessageBox messageBox;
    tsc::StandardFilePicker filePicker;
    tsc::Application application(argc, argv, messageBox);
    return tsc::runMainWindow(application, [&] { return tsc::newMainWindow(application, filePicker); });
}
