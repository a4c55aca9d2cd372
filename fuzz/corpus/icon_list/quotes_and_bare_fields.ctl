"C1","",0,1,"","a ""quoted"" label","J1","","","",""
SAMPLE , x.DLL ,  3 , 4 , dir , label
onlyone
"after"
