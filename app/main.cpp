// tscsim: the window.

#include "Unit1.h"
#include "application.h"
#include "file_picker.h"
#include "main_routine.h"
#include "message_box.h"

int main(int argc, char* argv[])
{
    tsc::StandardMessageBox messageBox;
    tsc::StandardFilePicker filePicker;
    tsc::Application application(argc, argv, messageBox);
    return tsc::mainRoutine(application, [&] { application.createForm(tsc::theMainWindow, filePicker); });
}
