// tscsim: the window.

#include "ui/Unit1.h"
#include "app/application.h"
#include "ui/file_picker.h"
#include "app/main_routine.h"
#include "ui/message_box.h"

int main(int argc, char* argv[])
{
    tsc::StandardMessageBox messageBox;
    tsc::StandardFilePicker filePicker;
    tsc::Application application(argc, argv, messageBox);
    return tsc::mainRoutine(application, [&] { application.createForm(tsc::theMainWindow, filePicker); });
}
