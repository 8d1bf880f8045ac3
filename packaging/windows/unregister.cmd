@echo off
rem Removes the registration of the three zymvis libraries of this folder; the folder can be
rem deleted afterwards.
setlocal
set "folder=%~dp0"
set failed=0
call :unregister Zym_visOscillscope "Oscillscope"
call :unregister Zym_visSpectrum "Spectrum"
call :unregister Bars "PlainBars, Peaks, Fire, Scope, FrequencyWaves, Bars2, LEDBars"
if %failed%==1 echo Unregistering needs an administrator: right-click unregister.cmd, "Run as administrator".
exit /b %failed%

:unregister
regsvr32 /s /u "%folder%%~1.dll"
if errorlevel 1 (
    echo Could not unregister %folder%%~1.dll
    set failed=1
) else (
    echo Unregistered %~1.dll: %~2
)
exit /b 0
