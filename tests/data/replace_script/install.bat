echo ************************************************ >>%1
TASKKILL /f /PID %2 >>%1 2>&1
TASKKILL /f /im %3 >>%1 2>&1
TASKKILL /f /im %3 >>%1 2>&1
echo "start copy file" >>%1
copy /Y %4 %5 >>%1 2>&1
echo "end copy file" >>%1
del /q %4
echo ************************************************ >>%1
del /q %6aa_*.%7.quorix.tmp
