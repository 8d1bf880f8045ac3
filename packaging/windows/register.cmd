@echo off
rem Registers the three zymvis libraries of this folder, so a player finds the nine
rem visualisations. Run it again after moving the folder.
setlocal
set "folder=%~dp0"
set failed=0
call :register Zym_visOscillscope "Oscillscope"
call :register Zym_visSpectrum "Spectrum"
call :register Bars "PlainBars, Peaks, Fire, Scope, FrequencyWaves, Bars2, LEDBars"
if %failed%==1 echo Registering needs an administrator: right-click register.cmd, "Run as administrator".
exit /b %failed%

:register
regsvr32 /s "%folder%%~1.dll"
if errorlevel 1 (
    echo Could not register %folder%%~1.dll
    set failed=1
) else (
    echo Registered %~1.dll: %~2
)
exit /b 0
