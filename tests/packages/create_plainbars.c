/* A host of its own, built with zymvis.pc: loads Bars from the installed plug-in folder
 * (ZYMVIS_PLUGIN_DIR, the pc file's plugindir) and creates a PlainBars. */
#include <dlfcn.h>
#include <stdio.h>
#include <zymvis.h>

int main(void) {
    void* bars = dlopen(ZYMVIS_PLUGIN_DIR "/libBars.so", RTLD_NOW);
    __typeof__(&zv_create) create = bars != NULL ? dlsym(bars, "zv_create") : NULL;
    zv_object* object = NULL;
    if (create == NULL || create("Bars.PlainBars", &object) != 0) {
        fprintf(stderr, "cannot create Bars.PlainBars: %s\n",
                bars ? "zv_create failed" : dlerror());
        return 1;
    }
    puts("created Bars.PlainBars");
    return 0;
}
